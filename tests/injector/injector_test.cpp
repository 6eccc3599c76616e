#include "injector/injector.h"

#include "core/event_bus.h"
#include "data/datasources/local/app_database.h"
#include "data/datasources/local/daos/order_dao.h"
#include "data/datasources/remote/http/http_client.h"
#include "domain/repositories/order_repository.h"
#include "domain/usecases/order/get_eta_use_case.h"
#include "domain/usecases/order/get_service_detail_use_case.h"
#include "domain/usecases/payment/get_order_payment_method_use_case.h"
#include "presentation/blocs/booking/booking_cubit.h"
#include "support/async.h"
#include "support/platform_fixture.h"

#include <gmock/gmock.h>

namespace tindaro {
namespace {

struct Service {
    int id;
};
struct Consumer {
    std::shared_ptr<Service> service;
};

TEST(ServiceRegistryTest, SingletonsAreSharedAndFactoriesBuildAtEveryLookup) {
    ServiceRegistry registry;
    registry.registerSingleton<Service>(std::make_shared<Service>(Service{1}));
    registry.registerFactory<Consumer>(
        [&registry] { return std::make_shared<Consumer>(Consumer{registry.get<Service>()}); });

    const auto a = registry.get<Consumer>();
    const auto b = registry.get<Consumer>();
    EXPECT_NE(a, b);
    EXPECT_EQ(a->service, b->service);
    EXPECT_EQ(registry.get<Service>(), registry.get<Service>());
    EXPECT_THAT(
        registry.registrationOrder(),
        ::testing::ElementsAre(::testing::HasSubstr("Service"), ::testing::HasSubstr("Consumer")));
}

TEST(ServiceRegistryTest, UnknownTypesAndDoubleRegistrationsAreProgrammingErrors) {
    ServiceRegistry registry;
    EXPECT_THROW(registry.get<Service>(), UnregisteredServiceError);
    registry.registerSingleton<Service>(std::make_shared<Service>());
    EXPECT_THROW(registry.registerSingleton<Service>(std::make_shared<Service>()),
                 std::logic_error);
}

using InitializeDependenciesTest = test::PlatformTest;

TEST_F(InitializeDependenciesTest, RegistersTheConfigurationFirstAndOneSharedClient) {
    const auto order = registry.registrationOrder();
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), "tindaro::AppConfig");
    EXPECT_EQ(order.back(), "tindaro::EventBus");
    EXPECT_EQ(registry.get<AppConfig>(), config);
    EXPECT_EQ(registry.get<HttpClient>(), registry.get<HttpClient>());
    const auto& options = registry.get<HttpClient>()->options();
    EXPECT_EQ(options.baseUrl, config->environment->apiBaseUrl);
    EXPECT_EQ(options.connectTimeout, std::chrono::milliseconds(30000));
    EXPECT_EQ(options.receiveTimeout, std::chrono::milliseconds(30000));
}

TEST_F(InitializeDependenciesTest, RegistersServicesRepositoriesAndUseCasesInTheModuleOrder) {
    const std::vector<std::string> expected{
        "tindaro::AppConfig",
        "tindaro::PlatformChannel",
        "tindaro::DeploymentSettings",
        "tindaro::ContactBook",
        "tindaro::HttpClient",
        "tindaro::SharedPreferencesWrapper",
        "tindaro::ApiServices",
        "tindaro::GeoApiService",
        "tindaro::AppDatabase",
        "tindaro::PaymentRepository",
        "tindaro::OrderRepository",
        "tindaro::LocationRepository",
        "tindaro::PromoCodeRepository",
        "tindaro::SpecialRequestRepository",
        "tindaro::GetGeoLocationUseCase",
        "tindaro::GetOrderPaymentMethodUseCase",
        "tindaro::GetServiceDetailUseCase",
        "tindaro::EstimateFeeUseCase",
        "tindaro::QueryAutoCompleteUsecase",
        "tindaro::GetSavePlacesUseCase",
        "tindaro::GetPlaceDetailUseCase",
        "tindaro::SaveRouteStopUseCase",
        "tindaro::GetLocalRouteStopsUseCase",
        "tindaro::GetPromoCodeListUseCase",
        "tindaro::GetPromoCodeUseCase",
        "tindaro::CreateOrderUseCase",
        "tindaro::AddSavePlaceUseCase",
        "tindaro::GetServiceListUseCase",
        "tindaro::GetEtaUseCase",
        "tindaro::GetNearByLocationsUseCase",
        "tindaro::GetOrderDetailUseCase",
        "tindaro::GetPendingOrderUseCase",
        "tindaro::SavePendingOrderUseCase",
        "tindaro::DeletePendingOrdersUseCase",
        "tindaro::GetOnGoingOrdersUseCase",
        "tindaro::SaveLastUsePaymentUseCase",
        "tindaro::GetDriverInfoBookNowUseCase",
        "tindaro::GetSpecialRequestTooltipSeenUseCase",
        "tindaro::IncreaseSpecialRequestTooltipSeenUseCase",
        "tindaro::HomeCubit",
        "tindaro::AddLocationCubit",
        "tindaro::BookingCubit",
        "tindaro::PromoCodeCubit",
        "tindaro::AddSavePlaceCubit",
        "tindaro::ListSavePlaceCubit",
        "tindaro::PickAddressCubit",
        "tindaro::EventBus",
    };
    EXPECT_EQ(registry.registrationOrder(), expected);
}

TEST_F(InitializeDependenciesTest, WhatStartUpGaveIsHandedOutAsItIs) {
    EXPECT_EQ(registry.get<const DeploymentSettings>(), settings);
    const auto database = registry.get<AppDatabase>();
    EXPECT_TRUE(database->orderDao()->keepsDraftsOnDevice()) << "the store on the test's file";
}

TEST(InitializeDependenciesWithout, SettingsOrAStoreIsAProgrammingError) {
    ServiceRegistry registry;
    const auto settings = std::make_shared<const DeploymentSettings>(
        DeploymentSettings::parse(test::settingsFor("http://127.0.0.1:1").dump()));
    const auto config = AppConfig::create({{"env", "stg"}, {"token", "t"}}, *settings);
    const auto channel = test::followInstalledHost();
    EXPECT_THROW(test::await(initializeDependencies(config, channel,
                                                    {.store = BoxStore::openInMemory()}, registry)),
                 std::invalid_argument);
    EXPECT_THROW(
        test::await(initializeDependencies(config, channel, {.settings = settings}, registry)),
        std::invalid_argument);
    EXPECT_EQ(registry.size(), 0U);
}

TEST_F(InitializeDependenciesTest, RepositoriesAndUseCasesAreNewAtEveryLookup) {
    EXPECT_NE(registry.get<OrderRepository>(), registry.get<OrderRepository>());
    EXPECT_NE(registry.get<GetEtaUseCase>(), registry.get<GetEtaUseCase>());
    EXPECT_NE(registry.get<GetOrderPaymentMethodUseCase>(),
              registry.get<GetOrderPaymentMethodUseCase>());
    EXPECT_NE(registry.get<GetServiceDetailUseCase>(), nullptr);
    const auto first = registry.get<BookingCubit>();
    const auto second = registry.get<BookingCubit>();
    EXPECT_NE(first, second) << "every route gets its own state holder";
    first->close();
    second->close();
}

}  // namespace
}  // namespace tindaro
