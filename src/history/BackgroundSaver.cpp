#include "history/BackgroundSaver.h"

#include <exception>
#include <utility>

namespace clipmara {

BackgroundSaver::BackgroundSaver(Write write)
    : writer("history saver", [write = std::move(write)](Snapshot& snapshot) {
          try {
              write(snapshot);
          } catch (const std::exception&) {
              // Out of memory while encoding, say: this save is skipped like any failed one.
          }
      })
{ }

void BackgroundSaver::request(Snapshot snapshot)
{
    writer.update([&snapshot](Snapshot& waiting) { waiting = std::move(snapshot); });
}

void BackgroundSaver::flush()
{
    writer.flush();
}

}  // namespace clipmara
