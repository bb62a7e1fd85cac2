#include "match/view/BallView.h"

// The state object is header-only; this file gives the meta-object compiler its header.
