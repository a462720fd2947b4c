// Start-up wires everything: any include is allowed.
#include <QApplication>
#include "features/features.h"
#include "ui/qt/main_window.h"
