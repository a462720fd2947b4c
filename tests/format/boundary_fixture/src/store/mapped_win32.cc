// A platform file in a core folder: the system's calls belong in src/platform.
#include <windows.h>
#include "platform/system_pages.h"
#include "text/text.h"
