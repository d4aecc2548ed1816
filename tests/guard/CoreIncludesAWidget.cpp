// Compiled as a core/ source would be: the build must refuse it.
#include <QtWidgets/QWidget>
