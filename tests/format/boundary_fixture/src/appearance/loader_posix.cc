// The appearance reaching back into the program that uses it.
#include <dlfcn.h>
#include "app/platform.h"
#include "appearance/skin_places.h"
