# Build order settings shared by every target.

# moc of a library no longer waits for every library it links to be built: that order-only chain
# ran the levels' moc steps, and so their compiles, one level after another. A source's own
# generated headers still come first through their own dependencies.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

# The precompiled headers (the libraries' in Tarnwick.cmake, the tests' in TarnwickTests.cmake)
# hold the standard library, nlohmann-json and, for the tests, GoogleTest. Qt's headers cannot
# join one header shared by all targets (QT_NO_DEBUG and the moc keywords differ between them),
# and GCC 12 then reports its own string-copy false positives from the standard headers.
