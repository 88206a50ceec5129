// SIGTERM and SIGINT end the application gracefully: they are blocked in every thread and taken by
// one waiting thread, which hands the stop to whichever front end is running.
#pragma once

#include <functional>

namespace tomril {

// Call before any thread starts, so that every thread inherits the mask. Also ignores SIGPIPE.
void sonlandirma_sinyallerini_engelle();

// Starts a detached thread that runs `durdur` once, when SIGTERM or SIGINT arrives.
void sonlandirmada(std::function<void()> durdur);

}  // namespace tomril
