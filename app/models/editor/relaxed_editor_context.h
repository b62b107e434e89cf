// The relaxed YAML reader's view of an editing context: its schema tree converted once into
// the reader's own nodes, and its wrapper key.
#pragma once

#include "models/editor/editor_schema.h"
#include "yaml/relaxed_schema.h"

namespace tw {

// Lives as long as the program, like the schema trees it is made from.
RelaxedContext relaxedContextFor(EditorSchema schema);

// The reader's node for one schema node (its known keys: the fields and every variant's).
const RelaxedSchema& relaxedSchemaOf(const YamlSchema& schema);

}  // namespace tw
