#pragma once

// An announcement waits for a pause in the user's typing: of a quick run of them (one a key)
// only the last is spoken, once the run pauses, so that the user never hears a backlog of
// answers to numbers already typed over. The pause is longer than the one between two keys
// of a practised typist (about 100 to 200 ms), so that a number typed in one go is answered
// once, and short enough to follow the last key without a wait the user notices. Every
// backend waits the same.
inline constexpr int kAnnouncementPauseMs = 300;
