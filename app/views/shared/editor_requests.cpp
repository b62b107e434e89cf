#include "views/shared/editor_requests.h"

#include "moc_editor_requests.cpp"
