#pragma once

// What every drawing benchmark shares: its one offscreen application and the count of frames an
// idle stage still asks for.

#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace bench {

inline QApplication& application()
{
    static int argc = 1;
    static char name[] = "brisloom-bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: at exit Qt's thread storage may be gone before a static application is.
    static QApplication* const app = new QApplication(argc, argv);
    return *app;
}

// Draws whenever the stage asks, for as long as the benchmark runs: a settled stage asks for none.
inline void countIdleFrames(benchmark::State& state, platform::Stage& stage, platform::Renderer& renderer)
{
    int frames = 0;
    for (auto _ : state) {
        if (stage.needsFrame()) {
            stage.frame();
            renderer.render(stage);
            ++frames;
        }
    }
    state.counters["frames"] = frames;
}

} // namespace bench
