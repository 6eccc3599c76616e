// Reading the platform's answers: our typed, strict reading next to nlohmann's bare parse of
// the same bytes, so the figure that matters is the ratio between the two.

#include "data/datasources/remote/http/log_interceptor.h"
#include "data/models/auto_complete_model.h"
#include "data/models/promo_code_model.h"
#include "data/models/service_model.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

std::string promoPage() {
    json page = json::array();
    for (int i = 0; i < 20; ++i) {
        page.push_back(
            {{"_id", "promo-" + std::to_string(i)},
             {"content_en_us", "<p>Save 20% on rides in Ho Chi Minh City, up to 40,000 VND.</p>"},
             {"content_vi_vn",
              "<p>Giảm 20% cho chuyến đi tại TP. Hồ Chí Minh, tối đa 40.000đ.</p>"},
             {"count", 100},
             {"description", "Giảm 20% tối đa 40K"},
             {"description_vi_vn", "Giảm 20% tối đa 40K"},
             {"end_time", 1798761600 + i},
             {"estimated_discount", 20000},
             {"image_url", "https://example.invalid/promo/" + std::to_string(i) + ".png"},
             {"is_html_content", true},
             {"max_use", 1000},
             {"max_use_per_user", 2},
             {"remaining_use", 2},
             {"start_time", 1765000000},
             {"type", "PERCENT"},
             {"valid", true},
             {"value", 20}});
    }
    return page.dump();
}

std::string autocompleteAnswer() {
    json features = json::array();
    for (int i = 0; i < 500; ++i) {
        json entrances = json::array();
        for (int e = 0; e < i % 4; ++e) {
            entrances.push_back({{"name", "Cổng số " + std::to_string(e + 1)},
                                 {"short_name", "Cổng " + std::to_string(e + 1)},
                                 {"coordinate", {10.77 + e * 0.001, 106.69 + e * 0.001}}});
        }
        features.push_back(
            {{"type", "Feature"},
             {"geometry",
              {{"type", "Point"}, {"coordinates", {106.69 + i * 1e-4, 10.77 + i * 1e-4}}}},
             {"properties",
              {{"place_id", "place-" + std::to_string(i)},
               {"source", "tindaro"},
               {"name",
                "Số " + std::to_string(i) + " Lê Lợi, Phường Bến Thành, Quận 1, Hồ Chí Minh"},
               {"sessiontoken", "session-1"},
               {"distance", 100 + i},
               {"entrances", entrances}}}});
    }
    return json{{"source_list", {"tindaro", "google"}}, {"features", features}}.dump();
}

std::string serviceList() {
    json services = json::array();
    for (int i = 0; i < 50; ++i) {
        services.push_back(
            {{"_id", "service-" + std::to_string(i)},
             {"name", i % 3 == 0 ? "Xe máy" : (i % 3 == 1 ? "Ô tô 4 chỗ" : "Ô tô 7 chỗ")},
             {"description_vi_vn", "Đón nhanh, giá tốt"},
             {"description_en_us", "Fast pickup, fair price"},
             {"icon_url", "https://example.invalid/icons/" + std::to_string(i) + ".png"},
             {"vehicle_info",
              {{"name_vi_vn", "Xe"}, {"name_en_us", "Vehicle"}, {"number_of_seats", 4}}},
             {"delivery_type", "RIDE"},
             {"default_vehicles", {"v1", "v2"}},
             {"currency", "VND"},
             {"requests",
              {{{"_id", "r1"},
                {"name_vi_vn", "Thú cưng"},
                {"name_en_us", "Pet"},
                {"type", "BOOLEAN"},
                {"service_id", "service-" + std::to_string(i)},
                {"description_vi_vn", "Mang theo thú cưng"},
                {"description_en_us", "Bring a pet"},
                {"price", 10000}}}}});
    }
    return services.dump();
}

void bareParse(benchmark::State& state, const std::string& bytes) {
    for (auto _ : state) {
        auto document = json::parse(bytes);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

template <typename Read>
void typedRead(benchmark::State& state, const std::string& bytes, Read read) {
    for (auto _ : state) {
        auto value = read(json::parse(bytes));
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

const std::string kPromos = promoPage();
const std::string kAutocomplete = autocompleteAnswer();
const std::string kServices = serviceList();

void BM_PromoPage_BareParse(benchmark::State& state) {
    bareParse(state, kPromos);
}
void BM_PromoPage_TypedRead(benchmark::State& state) {
    typedRead(state, kPromos, [](const json& list) {
        std::vector<tindaro::PromoCode> promos;
        for (const auto& item : list) {
            promos.push_back(tindaro::PromoCodeModel::fromJson(item));
        }
        return promos;
    });
}

void BM_Autocomplete500_BareParse(benchmark::State& state) {
    bareParse(state, kAutocomplete);
}
void BM_Autocomplete500_TypedRead(benchmark::State& state) {
    typedRead(state, kAutocomplete,
              [](const json& document) { return tindaro::AutoCompleteModel::fromJson(document); });
}

void BM_Services50_BareParse(benchmark::State& state) {
    bareParse(state, kServices);
}
void BM_Services50_TypedRead(benchmark::State& state) {
    typedRead(state, kServices, [](const json& list) {
        std::vector<tindaro::ServiceProvider> services;
        for (const auto& item : list) {
            services.push_back(tindaro::ServiceModel::fromJson(item, tindaro::Language::vi));
        }
        return services;
    });
}

// What the client does with every answer besides reading it: the exchange log. In a build
// without the module log (Release) it must cost next to nothing next to the bare parse.
void BM_Autocomplete500_LoggedResponse(benchmark::State& state) {
    tindaro::LogInterceptor log("https://api.example.invalid");
    tindaro::HttpRequest request;
    request.path = "/places/v2/autocomplete";
    request.query = {{"text", "Lê Lợi"}, {"key", "secret-key"}};
    request.headers = {{"Authorization", "Bearer secret-token"}};
    tindaro::HttpResponse response;
    response.statusCode = 200;
    response.headers = {{"Content-Type", "application/json"}};
    response.rawBody = kAutocomplete;
    for (auto _ : state) {
        log.onRequest(request);
        log.onResponse(request, response);
        benchmark::DoNotOptimize(json::parse(response.rawBody));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kAutocomplete.size()));
}

BENCHMARK(BM_PromoPage_BareParse);
BENCHMARK(BM_PromoPage_TypedRead);
BENCHMARK(BM_Autocomplete500_BareParse);
BENCHMARK(BM_Autocomplete500_TypedRead);
BENCHMARK(BM_Autocomplete500_LoggedResponse);
BENCHMARK(BM_Services50_BareParse);
BENCHMARK(BM_Services50_TypedRead);

}  // namespace

BENCHMARK_MAIN();
