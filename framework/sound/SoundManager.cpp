#include "framework/sound/SoundManager.h"
