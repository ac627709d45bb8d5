// The model reaching a dialog by an include continued on the next line, and by one whose
// directive a backslash splits.
#include \
    "turn/TechTree.h"
#inc\
lude "outcome/Letters.h"
