// The platform's core reaching the controls beside it.
#include "Paths.h"
#include "ui/Controls.h"
