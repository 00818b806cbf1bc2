#include "platform/wayland/DataControl.h"

namespace clipmara::DataControl {

const Form staging{&ext_data_control_manager_v1_interface, &ext_data_control_device_v1_interface,
    &ext_data_control_source_v1_interface, &ext_data_control_offer_v1_interface, 1};
const Form wlroots{&zwlr_data_control_manager_v1_interface, &zwlr_data_control_device_v1_interface,
    &zwlr_data_control_source_v1_interface, &zwlr_data_control_offer_v1_interface, 1};

namespace {

// Opcodes: the order of the requests in each interface.
enum ManagerRequest : std::uint32_t { createDataSourceRequest, getDataDeviceRequest, destroyManagerRequest };
enum DeviceRequest : std::uint32_t { setSelectionRequest, destroyDeviceRequest };
enum SourceRequest : std::uint32_t { offerRequest, destroySourceRequest };
enum OfferRequest : std::uint32_t { receiveRequest, destroyOfferRequest };

void destroy(wl_proxy* proxy, std::uint32_t opcode)
{
    wl_proxy_marshal_flags(proxy, opcode, nullptr, wl_proxy_get_version(proxy), WL_MARSHAL_FLAG_DESTROY);
}

template <typename Listener> void addListener(wl_proxy* proxy, const Listener& listener, void* data)
{
    // libwayland calls the listener as an array of function pointers, one per event.
    wl_proxy_add_listener(proxy, reinterpret_cast<void (**)(void)>(const_cast<Listener*>(&listener)), data);
}

}  // namespace

wl_proxy* createDataSource(const Form& form, wl_proxy* manager)
{
    return wl_proxy_marshal_flags(
        manager, createDataSourceRequest, form.source, wl_proxy_get_version(manager), 0, nullptr);
}

wl_proxy* getDataDevice(const Form& form, wl_proxy* manager, wl_proxy* seat)
{
    return wl_proxy_marshal_flags(
        manager, getDataDeviceRequest, form.device, wl_proxy_get_version(manager), 0, nullptr, seat);
}

void destroyManager(wl_proxy* manager)
{
    destroy(manager, destroyManagerRequest);
}

void setSelection(wl_proxy* device, wl_proxy* source)
{
    wl_proxy_marshal_flags(device, setSelectionRequest, nullptr, wl_proxy_get_version(device), 0, source);
}

void destroyDevice(wl_proxy* device)
{
    destroy(device, destroyDeviceRequest);
}

void offer(wl_proxy* source, const char* mimeType)
{
    wl_proxy_marshal_flags(source, offerRequest, nullptr, wl_proxy_get_version(source), 0, mimeType);
}

void destroySource(wl_proxy* source)
{
    destroy(source, destroySourceRequest);
}

void receive(wl_proxy* offer, const char* mimeType, std::int32_t fd)
{
    wl_proxy_marshal_flags(offer, receiveRequest, nullptr, wl_proxy_get_version(offer), 0, mimeType, fd);
}

void destroyOffer(wl_proxy* offer)
{
    destroy(offer, destroyOfferRequest);
}

void listen(wl_proxy* device, const DeviceListener& listener, void* data)
{
    addListener(device, listener, data);
}
void listen(wl_proxy* source, const SourceListener& listener, void* data)
{
    addListener(source, listener, data);
}
void listen(wl_proxy* offer, const OfferListener& listener, void* data)
{
    addListener(offer, listener, data);
}

}  // namespace clipmara::DataControl
