// A file of the platform room: its system's headers are allowed, the program's own are not.
#include <sys/mman.h>
#include "platform/system_pages.h"
#include "store/idiom_table.h"
