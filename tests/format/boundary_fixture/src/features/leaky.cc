// A handler file that reaches for the toolkit, the platform and the window.
#include <unistd.h>
#include <QString>
#include <vector>
#include "store/idiom_table.h"
#include "ui/qt/main_window.h"
