#include "game/manager/Enums.h"
