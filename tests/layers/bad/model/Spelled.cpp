// The model spelling its directives in the compiler's other ways: "%:" for "#", and the two
// directives that include a file by another search than #include's.
%:include "../turn/TechTree.h"
  %:  include "turn/Dialog.h"
#include_next "model/Rows.def"
#import "model/Storage.hpp"
