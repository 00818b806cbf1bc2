#pragma once

// The interface tables and opcodes, generated from the protocols' descriptions.
#include "ext-data-control-v1-client-protocol.h"
#include "wlr-data-control-unstable-v1-client-protocol.h"

#include <cstdint>

// The requests and event listeners of the data-control protocol, for either of its two forms.
namespace clipmara::DataControl {

// Which form the compositor offers; every object made through a manager is of the manager's form.
struct Form {
    const wl_interface* manager;
    const wl_interface* device;
    const wl_interface* source;
    const wl_interface* offer;
    std::uint32_t version;  // the version we bind: the first, which is all a clipboard needs
};

extern const Form staging;  // ext_data_control_manager_v1, preferred
extern const Form wlroots;  // zwlr_data_control_manager_v1

// Requests. Objects are plain proxies; the form names the interface of the ones a request creates.
wl_proxy* createDataSource(const Form& form, wl_proxy* manager);
wl_proxy* getDataDevice(const Form& form, wl_proxy* manager, wl_proxy* seat);
void destroyManager(wl_proxy* manager);
void setSelection(wl_proxy* device, wl_proxy* source);
void destroyDevice(wl_proxy* device);
void offer(wl_proxy* source, const char* mimeType);
void destroySource(wl_proxy* source);
void receive(wl_proxy* offer, const char* mimeType, std::int32_t fd);
void destroyOffer(wl_proxy* offer);

// Listeners, in event order.
struct DeviceListener {
    void (*dataOffer)(void* data, wl_proxy* device, wl_proxy* offer);
    void (*selection)(void* data, wl_proxy* device, wl_proxy* offer);
    void (*finished)(void* data, wl_proxy* device);
    void (*primarySelection)(void* data, wl_proxy* device, wl_proxy* offer);
};

struct SourceListener {
    void (*send)(void* data, wl_proxy* source, const char* mimeType, std::int32_t fd);
    void (*cancelled)(void* data, wl_proxy* source);
};

struct OfferListener {
    void (*offer)(void* data, wl_proxy* offer, const char* mimeType);
};

void listen(wl_proxy* device, const DeviceListener& listener, void* data);
void listen(wl_proxy* source, const SourceListener& listener, void* data);
void listen(wl_proxy* offer, const OfferListener& listener, void* data);

}  // namespace clipmara::DataControl
