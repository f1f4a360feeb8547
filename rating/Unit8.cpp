#include "rating/Unit8.h"
