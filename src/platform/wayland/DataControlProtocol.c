// Written from the protocol's published definition: message names, signatures and the interfaces of
// their object arguments. The order of the messages is their opcode.
#include "DataControlProtocol.h"

#include <stddef.h>

// Builds the constant tables from which libwayland encodes requests and decodes events for the
// manager, device, source and offer objects, once per form from a single macro. Each message pairs
// a signature with an array holding one interface pointer per argument, so "no" in get_data_device
// takes two entries: the device for the new id, then wl_seat for the object passed in. The
// manager's tables point to interfaces defined further down, which works because the header
// declares them first. The counts beside the arrays, such as 3 requests and 4 events for a device,
// must change with them, since libwayland cannot learn their length otherwise.
extern const struct wl_interface wl_seat_interface;

// One set of tables per form. `since` is the version prefix of the primary-selection messages
// ("2" in the wlroots form, where they came with version 2; empty in the staging form).
#define DATA_CONTROL_PROTOCOL(prefix, version, since)                                                       \
    static const struct wl_interface* prefix##_no_types[] = {NULL, NULL};                                    \
    static const struct wl_interface* prefix##_source_types[] = {&prefix##_source_v1_interface};             \
    static const struct wl_interface* prefix##_device_types[] = {&prefix##_device_v1_interface,              \
                                                                  &wl_seat_interface};                       \
    static const struct wl_interface* prefix##_offer_types[] = {&prefix##_offer_v1_interface};               \
                                                                                                             \
    static const struct wl_message prefix##_manager_requests[] = {                                          \
        {"create_data_source", "n", prefix##_source_types},                                                  \
        {"get_data_device", "no", prefix##_device_types},                                                    \
        {"destroy", "", prefix##_no_types},                                                                  \
    };                                                                                                       \
    const struct wl_interface prefix##_manager_v1_interface = {                                             \
        #prefix "_manager_v1", version, 3, prefix##_manager_requests, 0, NULL};                             \
                                                                                                             \
    static const struct wl_message prefix##_device_requests[] = {                                           \
        {"set_selection", "?o", prefix##_source_types},                                                      \
        {"destroy", "", prefix##_no_types},                                                                  \
        {"set_primary_selection", since "?o", prefix##_source_types},                                        \
    };                                                                                                       \
    static const struct wl_message prefix##_device_events[] = {                                             \
        {"data_offer", "n", prefix##_offer_types},                                                           \
        {"selection", "?o", prefix##_offer_types},                                                           \
        {"finished", "", prefix##_no_types},                                                                 \
        {"primary_selection", since "?o", prefix##_offer_types},                                             \
    };                                                                                                       \
    const struct wl_interface prefix##_device_v1_interface = {                                              \
        #prefix "_device_v1", version, 3, prefix##_device_requests, 4, prefix##_device_events};             \
                                                                                                             \
    static const struct wl_message prefix##_source_requests[] = {                                           \
        {"offer", "s", prefix##_no_types},                                                                   \
        {"destroy", "", prefix##_no_types},                                                                  \
    };                                                                                                       \
    static const struct wl_message prefix##_source_events[] = {                                             \
        {"send", "sh", prefix##_no_types},                                                                   \
        {"cancelled", "", prefix##_no_types},                                                                \
    };                                                                                                       \
    const struct wl_interface prefix##_source_v1_interface = {                                              \
        #prefix "_source_v1", version, 2, prefix##_source_requests, 2, prefix##_source_events};             \
                                                                                                             \
    static const struct wl_message prefix##_offer_requests[] = {                                            \
        {"receive", "sh", prefix##_no_types},                                                                \
        {"destroy", "", prefix##_no_types},                                                                  \
    };                                                                                                       \
    static const struct wl_message prefix##_offer_events[] = {                                              \
        {"offer", "s", prefix##_no_types},                                                                   \
    };                                                                                                       \
    const struct wl_interface prefix##_offer_v1_interface = {                                               \
        #prefix "_offer_v1", version, 2, prefix##_offer_requests, 1, prefix##_offer_events};

// The prefix is pasted into the identifiers and also turned into the name string, so this line
// defines zwlr_data_control_manager_v1_interface with the name "zwlr_data_control_manager_v1".
// That string is what a compositor's global is matched by, so the prefix cannot be changed freely.
// With "2" as `since`, the adjacent literals join to "2?o": a nullable object in a message that
// exists from version 2, while a signature without leading digits counts from version 1. Messages
// without an object argument share one array of two NULLs, enough for the longest of their
// signatures, "sh"; a longer one would need more entries.
DATA_CONTROL_PROTOCOL(zwlr_data_control, 2, "2")
DATA_CONTROL_PROTOCOL(ext_data_control, 1, "")
