// A platform file of the core: its platform's headers are allowed.
#include <sys/mman.h>
#include "store/system_pages.h"
