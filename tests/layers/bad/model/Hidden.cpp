// The model hiding a relative include behind a comment, and one that a comment runs on over a
// second line; a line comment that holds the start of a block comment starts none.
#include /**/ "../turn/TechTree.h"
#include /* the dialog's
   own table */ "turn/Dialog.h"
#include "model/Rows.def"  // rows /* of the table
#include "../turn/Late.h"
/* a comment */
