#include "rating/Unit6.h"
