#include "core/fields/box_rules.h"

const char* const kEnterNumberMessage = "Please enter a number.";
const char* const kEnterIntegerMessage = "Please enter an integer.";
