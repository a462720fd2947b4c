// A window that knows the handlers.
#include <QWidget>
#include "features/features.h"
#include "view/main_window_view.h"
