#pragma once

// The Qt side of Picture and Graphics, for the layer's own widgets.

#include "framework/private/PictureImage.h"
