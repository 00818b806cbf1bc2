#pragma once

// The interface descriptions of the Wayland data-control protocol in both of its forms: the
// wlroots one (zwlr_data_control_*_v1) and the staging one (ext_data_control_*_v1). The two have
// the same requests and events in the same order; only the names and versions differ.
#include <wayland-client-core.h>

#ifdef __cplusplus
extern "C" {
#endif

extern const struct wl_interface zwlr_data_control_manager_v1_interface;
extern const struct wl_interface zwlr_data_control_device_v1_interface;
extern const struct wl_interface zwlr_data_control_source_v1_interface;
extern const struct wl_interface zwlr_data_control_offer_v1_interface;

extern const struct wl_interface ext_data_control_manager_v1_interface;
extern const struct wl_interface ext_data_control_device_v1_interface;
extern const struct wl_interface ext_data_control_source_v1_interface;
extern const struct wl_interface ext_data_control_offer_v1_interface;

#ifdef __cplusplus
}
#endif
