#pragma once

namespace qt_backend {

// Qt 6.4 tells the accessibility bus that a control shows again, but not that it is
// visible again, while it reports a hidden control as neither. A screen reader that read a
// control's state while it was hidden keeps it invisible ever after: Orca, which hears of
// the section buttons taking the focus one after another as they hide, left three of them
// out of its flat review once they were back. This tells the bus of both. Call once the
// application exists.
void TellVisibilityWithShowing();

} // namespace qt_backend
