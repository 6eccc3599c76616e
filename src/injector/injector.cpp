/*
 * Builds the module's services in a ServiceRegistry and wraps a method channel as the
 * PlatformChannel those services use. initializeDependencies first registers singletons: config,
 * platform channel, settings, contact book, one HTTP client, preferences, API and geo services,
 * and the database. It then adds factories for repositories, use cases and state holders, each
 * resolving what it needs from the registry when it runs, and registers the event bus last.
 * makePlatformChannel has two forms: one derives the channel and the close callback from an
 * embedder's PlatformBinding, the other takes them directly and adds the payment-method
 * serializer. releaseDependencies resets the registry afterwards.
 */
#include "injector/injector.h"

#include "config/env/deployment_settings.h"
#include "core/event_bus.h"
#include "data/datasources/local/app_database.h"
#include "data/datasources/local/daos/auto_complete_dao.h"
#include "data/datasources/local/daos/order_dao.h"
#include "data/datasources/local/shared_preferences_wrapper.h"
#include "data/datasources/remote/api_service.h"
#include "data/datasources/remote/geo_api_service.h"
#include "data/datasources/remote/http/auth_interceptor.h"
#include "data/datasources/remote/http/http_client.h"
#include "data/datasources/remote/http/log_interceptor.h"
#include "data/models/payment_method_model.h"
#include "data/repositories/location_repository_impl.h"
#include "data/repositories/order_repository_impl.h"
#include "data/repositories/payment_repository_impl.h"
#include "data/repositories/promo_code_repository_impl.h"
#include "data/repositories/special_request_repository_impl.h"
#include "domain/usecases/location/add_save_place_use_case.h"
#include "domain/usecases/location/get_geo_location_use_case.h"
#include "domain/usecases/location/get_local_route_stops_use_case.h"
#include "domain/usecases/location/get_near_by_locations_use_case.h"
#include "domain/usecases/location/get_place_detail_use_case.h"
#include "domain/usecases/location/get_save_places_use_case.h"
#include "domain/usecases/location/query_auto_complete_use_case.h"
#include "domain/usecases/location/save_route_stop_use_case.h"
#include "domain/usecases/order/create_order_use_case.h"
#include "domain/usecases/order/delete_pending_orders_use_case.h"
#include "domain/usecases/order/estimate_fee_use_case.h"
#include "domain/usecases/order/get_driver_info_book_now_use_case.h"
#include "domain/usecases/order/get_eta_use_case.h"
#include "domain/usecases/order/get_on_going_orders_use_case.h"
#include "domain/usecases/order/get_order_detail_use_case.h"
#include "domain/usecases/order/get_pending_order_use_case.h"
#include "domain/usecases/order/get_service_detail_use_case.h"
#include "domain/usecases/order/get_service_list_use_case.h"
#include "domain/usecases/order/save_pending_order_use_case.h"
#include "domain/usecases/payment/get_order_payment_method_use_case.h"
#include "domain/usecases/payment/save_last_use_payment_use_case.h"
#include "domain/usecases/promo_code/get_promo_code_list_use_case.h"
#include "domain/usecases/promo_code/get_promo_code_use_case.h"
#include "domain/usecases/special_request/get_special_request_tooltip_seen_use_case.h"
#include "domain/usecases/special_request/increase_special_request_tooltip_seen_use_case.h"
#include "presentation/blocs/add_location/add_location_cubit.h"
#include "presentation/blocs/booking/booking_cubit.h"
#include "presentation/blocs/home/home_cubit.h"
#include "presentation/blocs/pick_address/pick_address_cubit.h"
#include "presentation/blocs/promo_code/promo_code_cubit.h"
#include "presentation/blocs/save_place/add_save_place_cubit.h"
#include "presentation/blocs/save_place/list_save_place_cubit.h"

namespace tindaro {

namespace {

// The auth interceptor gets the config, the device's OS and the client itself; both interceptors
// share the environment's API base URL with the client.
std::shared_ptr<HttpClient> makeHttpClient(const std::shared_ptr<AppConfig>& config,
                                           DeviceInfo::Os os) {
    auto client = std::make_shared<HttpClient>(
        HttpClient::Options{.baseUrl = config->environment->apiBaseUrl});
    client->addInterceptor(std::make_shared<AuthInterceptor>(config, *client, os));
    client->addInterceptor(std::make_shared<LogInterceptor>(config->environment->apiBaseUrl));
    return client;
}

/// Registers a factory for `Service` that builds `Impl` from the services `Dependencies`,
/// looked up in `registry` at each lookup.
template <typename Service, typename Impl, typename... Dependencies>
void registerFactory(ServiceRegistry& registry) {
    // Captures the registry by reference, so it must outlive every factory. Each run builds a new
    // Impl from the Dependencies in the listed order, which must match Impl's constructor.
    // Example: PaymentRepository builds PaymentRepositoryImpl(get<ApiServices>(),
    // get<SharedPreferencesWrapper>()).
    registry.registerFactory<Service>([&registry]() -> std::shared_ptr<Service> {
        return std::make_shared<Impl>(registry.get<Dependencies>()...);
    });
}

/// Registers a use case built on one repository.
template <typename UseCase, typename Repository>
void registerUseCase(ServiceRegistry& registry) {
    // Service and implementation are the same type, with one repository argument; use cases that
    // also take the PlatformChannel use registerFactory directly.
    registerFactory<UseCase, UseCase, Repository>(registry);
}

void registerRepositories(ServiceRegistry& registry) {
    registerFactory<PaymentRepository, PaymentRepositoryImpl, ApiServices,
                    SharedPreferencesWrapper>(registry);
    registerFactory<OrderRepository, OrderRepositoryImpl, ApiServices, AppConfig, AppDatabase,
                    PlatformChannel>(registry);
    // Written out because the last argument is a key read from the settings, not a service; the
    // settings are looked up as const DeploymentSettings, the type they are registered under.
    registry.registerFactory<LocationRepository>([&registry] {
        return std::make_shared<LocationRepositoryImpl>(
            registry.get<GeoApiService>(), registry.get<ApiServices>(), registry.get<AppDatabase>(),
            registry.get<const DeploymentSettings>()->placesApiKey());
    });
    registerFactory<PromoCodeRepository, PromoCodeRepositoryImpl, ApiServices>(registry);
    registerFactory<SpecialRequestRepository, SpecialRequestRepositoryImpl,
                    SharedPreferencesWrapper>(registry);
}

void registerUseCases(ServiceRegistry& registry) {
    registerUseCase<GetGeoLocationUseCase, LocationRepository>(registry);
    registerUseCase<GetOrderPaymentMethodUseCase, PaymentRepository>(registry);
    registerUseCase<GetServiceDetailUseCase, OrderRepository>(registry);
    registerUseCase<EstimateFeeUseCase, OrderRepository>(registry);
    registerUseCase<QueryAutoCompleteUsecase, LocationRepository>(registry);
    registerUseCase<GetSavePlacesUseCase, LocationRepository>(registry);
    registerUseCase<GetPlaceDetailUseCase, LocationRepository>(registry);
    registerUseCase<SaveRouteStopUseCase, LocationRepository>(registry);
    registerUseCase<GetLocalRouteStopsUseCase, LocationRepository>(registry);
    registerUseCase<GetPromoCodeListUseCase, PromoCodeRepository>(registry);
    registerUseCase<GetPromoCodeUseCase, PromoCodeRepository>(registry);
    registerUseCase<CreateOrderUseCase, OrderRepository>(registry);
    registerUseCase<AddSavePlaceUseCase, LocationRepository>(registry);
    registerUseCase<GetServiceListUseCase, OrderRepository>(registry);
    registerUseCase<GetEtaUseCase, OrderRepository>(registry);
    registerUseCase<GetNearByLocationsUseCase, LocationRepository>(registry);
    registerUseCase<GetOrderDetailUseCase, OrderRepository>(registry);
    // The pending-order and ongoing-order use cases also take the platform channel, so they use
    // the general form.
    registerFactory<GetPendingOrderUseCase, GetPendingOrderUseCase, OrderRepository,
                    PlatformChannel>(registry);
    registerUseCase<SavePendingOrderUseCase, OrderRepository>(registry);
    registerUseCase<DeletePendingOrdersUseCase, OrderRepository>(registry);
    registerFactory<GetOnGoingOrdersUseCase, GetOnGoingOrdersUseCase, OrderRepository,
                    PlatformChannel>(registry);
    registerUseCase<SaveLastUsePaymentUseCase, PaymentRepository>(registry);
    registerUseCase<GetDriverInfoBookNowUseCase, OrderRepository>(registry);
    registerUseCase<GetSpecialRequestTooltipSeenUseCase, SpecialRequestRepository>(registry);
    registerUseCase<IncreaseSpecialRequestTooltipSeenUseCase, SpecialRequestRepository>(registry);
}

void registerStateHolders(ServiceRegistry& registry) {
    // Built through HomeCubit::create rather than make_shared, from eight lookups including the
    // config, the platform channel and the event bus.
    registry.registerFactory<HomeCubit>([&registry] {
        return HomeCubit::create(
            registry.get<GetSavePlacesUseCase>(), registry.get<GetLocalRouteStopsUseCase>(),
            registry.get<GetGeoLocationUseCase>(), registry.get<GetPendingOrderUseCase>(),
            registry.get<GetOnGoingOrdersUseCase>(), registry.get<AppConfig>(),
            registry.get<PlatformChannel>(), registry.get<EventBus>());
    });
    // The eight dependencies are passed positionally, so their order here must follow
    // AddLocationCubit's constructor.
    registerFactory<AddLocationCubit, AddLocationCubit, QueryAutoCompleteUsecase,
                    GetSavePlacesUseCase, GetPlaceDetailUseCase, SaveRouteStopUseCase,
                    GetLocalRouteStopsUseCase, GetGeoLocationUseCase, GetServiceListUseCase,
                    PlatformChannel>(registry);
    // The use cases go in a struct through designated initializers, which C++ requires in the
    // struct's declaration order; config and event bus follow as plain arguments.
    registry.registerFactory<BookingCubit>([&registry] {
        return std::make_shared<BookingCubit>(
            BookingCubit::UseCases{
                .getServiceList = registry.get<GetServiceListUseCase>(),
                .getOrderPaymentMethod = registry.get<GetOrderPaymentMethodUseCase>(),
                .estimateFee = registry.get<EstimateFeeUseCase>(),
                .createOrder = registry.get<CreateOrderUseCase>(),
                .getEta = registry.get<GetEtaUseCase>(),
                .getOrderDetail = registry.get<GetOrderDetailUseCase>(),
                .savePendingOrder = registry.get<SavePendingOrderUseCase>(),
                .deletePendingOrders = registry.get<DeletePendingOrdersUseCase>(),
                .getOnGoingOrders = registry.get<GetOnGoingOrdersUseCase>(),
                .saveLastUsePayment = registry.get<SaveLastUsePaymentUseCase>(),
                .getDriverInfoBookNow = registry.get<GetDriverInfoBookNowUseCase>(),
                .increaseSpecialRequestTooltipSeen =
                    registry.get<IncreaseSpecialRequestTooltipSeenUseCase>(),
                .getSpecialRequestTooltipSeen =
                    registry.get<GetSpecialRequestTooltipSeenUseCase>()},
            registry.get<AppConfig>(), registry.get<EventBus>());
    });
    registerFactory<PromoCodeCubit, PromoCodeCubit, GetPromoCodeListUseCase, EstimateFeeUseCase,
                    GetPromoCodeUseCase>(registry);
    registerFactory<AddSavePlaceCubit, AddSavePlaceCubit, AddSavePlaceUseCase>(registry);
    registerFactory<ListSavePlaceCubit, ListSavePlaceCubit, GetSavePlacesUseCase>(registry);
    registerFactory<PickAddressCubit, PickAddressCubit, GetNearByLocationsUseCase,
                    GetGeoLocationUseCase>(registry);
}

}  // namespace

// Throws invalid_argument for a null binding; the close callback holds the binding, so it lives as
// long as the PlatformChannel keeps that callback.
PlatformChannelPtr makePlatformChannel(std::shared_ptr<PlatformBinding> binding,
                                       std::chrono::milliseconds hostCallTimeout) {
    if (!binding) {
        throw std::invalid_argument("The host bridge needs the embedder's binding");
    }
    // Read before the binding is moved into the lambda below; after the move the local pointer is
    // empty.
    auto channel = binding->channel();
    return makePlatformChannel(
        std::move(channel), [binding = std::move(binding)] { binding->closeModule(); },
        hostCallTimeout);
}

// Adds the serializer that turns a PaymentMethod into JSON through PaymentMethodModel, and passes
// the channel, close callback and timeout through unchanged.
PlatformChannelPtr makePlatformChannel(std::shared_ptr<MethodChannel> channel,
                                       std::function<void()> closeModule,
                                       std::chrono::milliseconds hostCallTimeout) {
    return std::make_shared<PlatformChannel>(
        std::move(channel), std::move(closeModule),
        [](const PaymentMethod& method) { return PaymentMethodModel::fromEntity(method).toJson(); },
        hostCallTimeout);
}

// Registers into the caller's registry and hands back its address; nothing is awaited, so the
// coroutine finishes in one step once run.
QCoro::Task<ServiceRegistry*> initializeDependencies(std::shared_ptr<AppConfig> config,
                                                     PlatformChannelPtr platformChannel,
                                                     StartupResources resources,
                                                     ServiceRegistry& registry) {
    // Checked before any registration, so missing settings or store leave the registry as it was.
    if (!resources.settings || !resources.store) {
        throw std::invalid_argument("The module's services need its settings and its store");
    }
    registry.registerSingleton<AppConfig>(config);
    registry.registerSingleton<PlatformChannel>(std::move(platformChannel));
    // What the embedder gave, for the route composition to hand to the screens.
    registry.registerSingleton<const DeploymentSettings>(resources.settings);
    // A host with no contacts gets an UnavailableContactBook, so the ContactBook lookup still
    // returns an object.
    registry.registerSingleton<ContactBook>(resources.contacts
                                                ? std::move(resources.contacts)
                                                : std::make_shared<UnavailableContactBook>());
    // One client, with its interceptors, serves the HTTP client lookup, the API services and the
    // geo service.
    const auto client = makeHttpClient(config, resources.os);
    registry.registerSingleton<HttpClient>(client);
    registry.registerSingleton<SharedPreferencesWrapper>(
        std::make_shared<SharedPreferencesWrapper>());
    registry.registerSingleton<ApiServices>(
        std::make_shared<ApiServicesImpl>(client, config, config->environment->apiBaseUrl));
    // The geo key comes from the embedder's settings, like the places key in the location
    // repository.
    registry.registerSingleton<GeoApiService>(std::make_shared<GeoApiService>(
        client, config->environment->geoBaseUrl, resources.settings->geoApiKey()));
    // Both DAOs are built on the same store the embedder supplied.
    registry.registerSingleton<AppDatabase>(
        std::make_shared<AppDatabase>(std::make_shared<AutoCompleteDao>(resources.store),
                                      std::make_shared<OrderDao>(resources.store)));
    // Repositories, use cases and state holders register after every singleton they name except
    // the event bus, which the next step adds.
    registerRepositories(registry);
    registerUseCases(registry);
    registerStateHolders(registry);

    // The event bus goes last among the registrations, yet before any state holder exists.
    registry.registerSingleton<EventBus>(std::make_shared<EventBus>());
    // The address returned is that of the registry passed in.
    co_return &registry;
}

// Clears through the registry's own reset; nothing here releases services one by one.
void releaseDependencies(ServiceRegistry& registry) {
    registry.reset();
}

}  // namespace tindaro
