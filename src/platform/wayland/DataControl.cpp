#include "platform/wayland/DataControl.h"

namespace clipmara::DataControl {

const Form staging{&ext_data_control_manager_v1_interface, &ext_data_control_device_v1_interface,
    &ext_data_control_source_v1_interface, &ext_data_control_offer_v1_interface, 1};
const Form wlroots{&zwlr_data_control_manager_v1_interface, &zwlr_data_control_device_v1_interface,
    &zwlr_data_control_source_v1_interface, &zwlr_data_control_offer_v1_interface, 1};

namespace {

// The requests are sent on plain proxies of either form: the two forms give each request the same
// opcode, and each event the same place in the listener.
constexpr std::uint32_t createDataSourceRequest = EXT_DATA_CONTROL_MANAGER_V1_CREATE_DATA_SOURCE;
constexpr std::uint32_t getDataDeviceRequest = EXT_DATA_CONTROL_MANAGER_V1_GET_DATA_DEVICE;
constexpr std::uint32_t destroyManagerRequest = EXT_DATA_CONTROL_MANAGER_V1_DESTROY;
constexpr std::uint32_t setSelectionRequest = EXT_DATA_CONTROL_DEVICE_V1_SET_SELECTION;
constexpr std::uint32_t destroyDeviceRequest = EXT_DATA_CONTROL_DEVICE_V1_DESTROY;
constexpr std::uint32_t offerRequest = EXT_DATA_CONTROL_SOURCE_V1_OFFER;
constexpr std::uint32_t destroySourceRequest = EXT_DATA_CONTROL_SOURCE_V1_DESTROY;
constexpr std::uint32_t receiveRequest = EXT_DATA_CONTROL_OFFER_V1_RECEIVE;
constexpr std::uint32_t destroyOfferRequest = EXT_DATA_CONTROL_OFFER_V1_DESTROY;
static_assert(createDataSourceRequest == ZWLR_DATA_CONTROL_MANAGER_V1_CREATE_DATA_SOURCE &&
    getDataDeviceRequest == ZWLR_DATA_CONTROL_MANAGER_V1_GET_DATA_DEVICE &&
    destroyManagerRequest == ZWLR_DATA_CONTROL_MANAGER_V1_DESTROY &&
    setSelectionRequest == ZWLR_DATA_CONTROL_DEVICE_V1_SET_SELECTION &&
    destroyDeviceRequest == ZWLR_DATA_CONTROL_DEVICE_V1_DESTROY && offerRequest == ZWLR_DATA_CONTROL_SOURCE_V1_OFFER &&
    destroySourceRequest == ZWLR_DATA_CONTROL_SOURCE_V1_DESTROY &&
    receiveRequest == ZWLR_DATA_CONTROL_OFFER_V1_RECEIVE && destroyOfferRequest == ZWLR_DATA_CONTROL_OFFER_V1_DESTROY);
static_assert(sizeof(DeviceListener) == sizeof(ext_data_control_device_v1_listener) &&
    sizeof(DeviceListener) == sizeof(zwlr_data_control_device_v1_listener) &&
    sizeof(SourceListener) == sizeof(ext_data_control_source_v1_listener) &&
    sizeof(SourceListener) == sizeof(zwlr_data_control_source_v1_listener) &&
    sizeof(OfferListener) == sizeof(ext_data_control_offer_v1_listener) &&
    sizeof(OfferListener) == sizeof(zwlr_data_control_offer_v1_listener));

// The flag frees the proxy along with sending the request, so the pointer must not be used
// afterwards.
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
    // No interface is passed, since this request creates no object.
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
    // libwayland duplicates the descriptor for sending, so the caller still owns fd and has to
    // close it; a write end left open would keep the reader from seeing the end of the data.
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
