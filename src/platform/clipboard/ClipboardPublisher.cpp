#include "platform/clipboard/ClipboardPublisher.h"

#include "platform/clipboard/LargeCopies.h"

#include <utility>

namespace clipmara {

void ClipboardPublisher::publish(ClipboardSnapshot read)
{
    post([this, read = std::move(read)]() mutable { deliver(std::move(read)); });
}

void ClipboardPublisher::deliver(ClipboardSnapshot read)
{
    const std::size_t bytes = read.text ? read.text->size() : 0;
    {
        // Gone before the allocator is asked to give memory back, or this copy would stay.
        const ClipboardSnapshot handled = std::move(read);
        // Changes are published in the order they are read whole; the newest is the one kept.
        if (handled.changeCount >= current.changeCount)
            current = handled;
        if (handled.changeCount > startChange && onChange)
            onChange(handled);
    }
    LargeCopies::handled(bytes);
}

}  // namespace clipmara
