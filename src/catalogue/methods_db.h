#pragma once

// The old name of catalogue/methods.h, kept only for shell/router.cpp and shell/x_ui.cpp until
// they include catalogue/methods.h; delete this file then.
#include "catalogue/methods.h"
