// Being written.
#include "format_score.h"
