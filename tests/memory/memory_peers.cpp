/*
 * Gives each control type its in-memory peer through one CreatePeer overload apiece, so a control
 * built in tests is backed by the memory backend instead of a toolkit. The form, edit, memo,
 * button, date-time picker and timer peers keep a reference to their control to raise its events
 * or find its form; the label, image and application peers take nothing from it.
 */
#include "memory/memory_peers.h"

#include <memory>

using namespace memory_backend;

std::unique_ptr<FormPeer> CreatePeer(TForm& form, std::u16string_view caption,
                                     const TRect& outerBounds) {
    return std::make_unique<MemoryFormPeer>(form, caption, outerBounds);
}

std::unique_ptr<LabelPeer> CreatePeer(TLabel& /*label*/) {
    return std::make_unique<MemoryLabelPeer>();
}

std::unique_ptr<EditPeer> CreatePeer(TEdit& edit) {
    return std::make_unique<MemoryEditPeer>(edit);
}

std::unique_ptr<MemoPeer> CreatePeer(TMemo& memo) {
    return std::make_unique<MemoryMemoPeer>(memo);
}

std::unique_ptr<ButtonPeer> CreatePeer(TButton& button, std::u16string_view caption) {
    return std::make_unique<MemoryButtonPeer>(button, caption);
}

std::unique_ptr<ImagePeer> CreatePeer(TImage& /*image*/) {
    return std::make_unique<MemoryImagePeer>();
}

std::unique_ptr<DateTimePickerPeer> CreatePeer(TDateTimePicker& picker, const TDateTime& value) {
    return std::make_unique<MemoryDateTimePickerPeer>(picker, value);
}

std::unique_ptr<TimerPeer> CreatePeer(TTimer& timer) {
    return std::make_unique<MemoryTimerPeer>(timer);
}

std::unique_ptr<ApplicationPeer> CreatePeer(TApplication& /*application*/) {
    return std::make_unique<MemoryApplicationPeer>();
}
