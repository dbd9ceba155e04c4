// Cost of the two built-in pictures: the portrait that delays the first window and the
// repaint done on every armed resize, against an in-memory canvas and through the image
// controls. Also the whole window build, to see the portrait's share of start-up.

#include "app/startup.h"
#include "pictures/builtin_rows.h"
#include "pictures/portrait.h"
#include "pictures/swap_picture.h"
#include "window/form_pictures.h"

#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdlib>
#include <vector>

namespace {

TApplication* application = nullptr;

class VectorCanvas : public velbor::Canvas {
  public:
    VectorCanvas(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height)) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    velbor::TColor Pixel(int x, int y) const override {
        return Inside(x, y) ? pixels_[static_cast<std::size_t>(y * width_ + x)] : 0xFFFFFFFF;
    }
    void SetPixel(int x, int y, velbor::TColor color) override {
        if (Inside(x, y)) {
            pixels_[static_cast<std::size_t>(y * width_ + x)] = color;
        }
    }

  private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    int width_;
    int height_;
    std::vector<velbor::TColor> pixels_;
};

void BM_PortraitIntoMemoryCanvas(benchmark::State& state) {
    VectorCanvas canvas(105, 97);
    velbor::StartupPortraitStorage storage;
    for (auto _ : state) {
        velbor::PaintPortrait(canvas, velbor::BuiltInPortraitRows(), storage);
        benchmark::DoNotOptimize(canvas.Pixel(50, 50));
    }
}
BENCHMARK(BM_PortraitIntoMemoryCanvas)->Unit(benchmark::kMicrosecond);

void BM_SwapPictureIntoMemoryCanvas(benchmark::State& state) {
    VectorCanvas canvas(51, 75);
    for (auto _ : state) {
        velbor::PaintSwapPicture(canvas, velbor::BuiltInSwapRows());
        benchmark::DoNotOptimize(canvas.Pixel(25, 25));
    }
}
BENCHMARK(BM_SwapPictureIntoMemoryCanvas)->Unit(benchmark::kMicrosecond);

// As start-up does it: into Image2 of a built, still hidden window.
void BM_StartupPortraitIntoHiddenWindow(benchmark::State& state) {
    auto form = BuildMainWindow();
    form->Timer1->SetEnabled(false);
    for (auto _ : state) {
        PaintStartupPortrait(*form);
    }
}
BENCHMARK(BM_StartupPortraitIntoHiddenWindow)->Unit(benchmark::kMicrosecond);

// As an armed resize does it, with the window shown.
void BM_ArmedResizeRepaint(benchmark::State& state) {
    auto form = BuildMainWindow();
    form->Timer1->SetEnabled(false);
    form->Show();
    application->ProcessMessages();
    for (auto _ : state) {
        form->reclama2();
        application->ProcessMessages();
    }
}
BENCHMARK(BM_ArmedResizeRepaint)->Unit(benchmark::kMicrosecond);

// Everything before the window is shown: controls, table pictures, portrait, backdrop.
void BM_BuildMainWindow(benchmark::State& state) {
    for (auto _ : state) {
        auto form = BuildMainWindow();
        benchmark::DoNotOptimize(form.get());
    }
}
BENCHMARK(BM_BuildMainWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // No display is needed to measure the window's work.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication app;
    // Qt has set the user's locale; the reports must keep a decimal point, JSON included.
    std::setlocale(LC_NUMERIC, "C");
    application = &app;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
