#include "views/backup/backup_file_dialog.h"

#include "moc_backup_file_dialog.cpp"
