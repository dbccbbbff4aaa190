// Stands in for a library header in every folder that may not include it.
#error "sqlite3.h is a library header that only platform/store may include"
