// The model reaching a dialog by an absolute path, and the window controls through a folder
// beside it that links to theirs.
#include "model/TfFunc.h"
#include "/src/verdanth/turn/TechTree.h"
#include "widgets/Controls.h"
