# Builds the fixture project: the level that links the other compiles, the source that includes a
# level its library does not link fails to compile on the missing header, and the layer graph
# names both libraries with their links.
#   cmake -DFIXTURE=<fixture dir> -DBINARY=<scratch dir> -DLAYERS=<TarnwickLayers.cmake> -P this
file(REMOVE_RECURSE ${BINARY})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${FIXTURE} -B ${BINARY} -DTW_LAYERS_CMAKE=${LAYERS}
  RESULT_VARIABLE configured OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the fixture does not configure:\n${out}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} --target high
  RESULT_VARIABLE built OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "a library that includes what it links does not compile:\n${out}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} --target low_climbing
  RESULT_VARIABLE built OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(built EQUAL 0)
  message(FATAL_ERROR "an include of a level the library does not link compiled")
endif()
if(NOT out MATCHES "high/high\\.h")
  message(FATAL_ERROR "the climbing source failed, but not on the missing header:\n${out}")
endif()

file(READ ${BINARY}/layers.json graph)
string(JSON high_links GET "${graph}" libraries 1 links)
if(NOT high_links MATCHES "\"low\"")
  message(FATAL_ERROR "the layer graph lost the link high -> low:\n${graph}")
endif()
file(REMOVE_RECURSE ${BINARY})
message(STATUS "an upward include fails to compile; a downward one builds")
