#pragma once

// The controls the window is made of, free of any toolkit, in one include. Each control
// keeps the behaviour the program relies on (tags, opaque labels, an image canvas that
// starts white, change events that are synchronous and skip a text already held) and
// leaves drawing and input to its peer, the toolkit's own widget or window behind it
// (ui/peers.h).

#include "ui/application.h"
#include "ui/bitmap_file.h"
#include "ui/button.h"
#include "ui/control.h"
#include "ui/date_time_picker.h"
#include "ui/edit.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/tform.h"
#include "ui/timer.h"
#include "ui/types.h"
