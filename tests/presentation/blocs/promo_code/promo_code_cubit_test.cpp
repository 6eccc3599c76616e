// The promo-code state holder against the stand-in platform: the pages it offers, the single
// code it loads, and above all when a code counts as applied. Answers the platform never
// gives on its own (a zero discount without a message, an answer for other services only)
// are scripted as its next answer, still over the socket.

#include "presentation/blocs/promo_code/promo_code_cubit.h"

#include "data/datasources/remote/api_service.h"
#include "presentation/blocs/promo_code/apply_promo_code_failed.h"
#include "presentation/blocs/promo_code/apply_promo_code_success.h"
#include "support/async.h"
#include "support/module_fixture.h"
#include "support/state_recorder.h"

#include <gmock/gmock.h>

namespace tindaro {
namespace {

using devserver::Fault;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Pair;

// Paths that scripted faults and request checks filter on. The list path itself begins with
// kPromotionPrefix, while a single code is requested at kPromotionPrefix followed by the code
// text.
constexpr const char* kEstimatePath = "/api/v3/private/order/estimate";
constexpr const char* kPromoListPath = "/api/v3/private/promotion/list";
constexpr const char* kPromotionPrefix = "/api/v3/private/promotion/";

/// The published states, named for readable failure messages.
class Recorder : public test::StateRecorder<PromoCodeCubit> {
public:
    using StateRecorder::StateRecorder;
    /// The kinds, as short names that read well in a failure message.
    std::vector<std::string> kinds() const {
        // Maps every recorded state, in publishing order, to its short name. ElementsAre then
        // checks both the order and the count of published states.
        std::vector<std::string> names;
        for (const auto& state : states) {
            names.push_back(kindOf(state));
        }
        return names;
    }

    /// The last state, which must be a `T`.
    template <typename T>
    const T& last() const {
        // get_if yields null when the variant holds another alternative. The throw names the kind
        // actually held, so a wrong state fails readably instead of being dereferenced. States
        // must not be empty, because back() is called unconditionally.
        const auto* state = std::get_if<T>(&states.back());
        if (state == nullptr) {
            throw std::logic_error("the last state is " + kindOf(states.back()));
        }
        return *state;
    }

private:
    static std::string kindOf(const PromoCodeCubit::State& state) {
        // std::visit needs a lambda for every alternative of State, so a new state kind without a
        // name here fails to compile. Loading is split on isLoading, so a "loading on" followed by
        // "loading off" can be told apart in a sequence.
        return std::visit(
            Overloaded{
                [](const UILoadingState& loading) {
                    return std::string(loading.isLoading ? "loading on" : "loading off");
                },
                [](const UIDataLoadedState<std::vector<PromoCode>>&) {
                    return std::string("page");
                },
                [](const UIDataLoadedState<PromoCode>&) { return std::string("code"); },
                [](const UIErrorState&) { return std::string("error"); },
                [](const ApplyPromoCodeSuccess&) { return std::string("applied"); },
                [](const ApplyPromoCodeFailed&) { return std::string("refused"); },
                [](const UIInitialState&) { return std::string("initial"); },
            },
            state);
    }
};

// Each test builds its own holder from the module registry, talks to the fixture's server and
// reads back what the server received.
class PromoCodeCubitTest : public test::ModuleTest {
protected:
    // Returned as a shared_ptr, because settle() and the closing tests judge completion by the
    // pointer's use count and lifetime.
    std::shared_ptr<PromoCodeCubit> makeCubit() {
        return std::make_shared<PromoCodeCubit>(registry.get<GetPromoCodeListUseCase>(),
                                                registry.get<EstimateFeeUseCase>(),
                                                registry.get<GetPromoCodeUseCase>());
    }

    /// A motorbike ride between two stops in District 1, paid in cash and priced by the
    /// platform: about 16 000 VND, below every minimum fee of 30 000.
    OrderInfo pricedOrder() { return test::pricedOrder(*registry.get<ApiServices>(), 2); }

    /// Runs the event loop until no operation holds the state holder any more.
    static bool settle(const std::shared_ptr<PromoCodeCubit>& cubit) {
        // Pending operations keep their own copies of the pointer, so a count of 1 means only the
        // test's reference remains. A false result, such as spinUntil giving up, fails the
        // surrounding ASSERT_TRUE.
        return test::spinUntil([&] { return cubit.use_count() == 1; });
    }

    /// The platform's next fee estimate answers `body` with status 200.
    void scriptEstimate(const nlohmann::json& body) {
        // Adds a 200 answer with this body on the estimate path. ScriptedEstimateTest calls it
        // only after pricedOrder(), so the pricing done there is not met by the scripted answer.
        server->faults().add({.kind = Fault::Kind::Status,
                              .status = 200,
                              .body = body.dump(),
                              .pathPrefix = kEstimatePath});
    }
};

// --- Pages of codes ---

struct PageRow {
    // Used as the instance name through PrintTo and the generator lambda.
    const char* name;
    // Passed unchanged to getPromoCodePage and expected back as the "offset" query value.
    int offset;
    // The ids expected, in the platform's order.
    std::vector<std::string> expectedIds;
};

// Makes gtest print a row by its name rather than as raw bytes.
void PrintTo(const PageRow& row, std::ostream* out) {
    *out << row.name;
}

class PromoCodePageTest : public PromoCodeCubitTest,
                          public ::testing::WithParamInterface<PageRow> {};

TEST_P(PromoCodePageTest, OffersTheUsableCodesOfThePageAtTheOffset) {
    const auto& row = GetParam();
    const auto order = pricedOrder();
    // The order_fee query value below is derived from totalFee, so the order must be priced first.
    ASSERT_TRUE(order.estimatedFee && order.estimatedFee->totalFee);
    const auto cubit = makeCubit();
    Recorder recorder(*cubit);

    cubit->getPromoCodePage(order, row.offset);
    ASSERT_TRUE(settle(cubit));

    // Exactly three states, in this order, with nothing between loading and the page.
    ASSERT_THAT(recorder.kinds(), ElementsAre("loading on", "loading off", "page"));
    std::vector<std::string> ids;
    for (const auto& promo : recorder.last<UIDataLoadedState<std::vector<PromoCode>>>().data) {
        ids.push_back(promo.id);
    }
    EXPECT_THAT(ids, ElementsAreArray(row.expectedIds));

    // One page load sends exactly one list request.
    const auto requests = received(kPromoListPath);
    ASSERT_EQ(requests.size(), 1U);
    const auto& query = requests.front().query;
    EXPECT_THAT(query, ::testing::Contains(Pair("service_id", order.service->id)));
    EXPECT_THAT(query, ::testing::Contains(Pair("payment_method", order.paymentMethod->code)));
    // The page size asked for is always 20, which is why the offsets in the rows step by 20.
    EXPECT_THAT(query, ::testing::Contains(Pair("count", "20")));
    EXPECT_THAT(query, ::testing::Contains(Pair("offset", std::to_string(row.offset))));
    // order_fee is totalFee truncated toward zero by the integer cast. For example, 16 499.7 is
    // sent as "16499", not rounded to "16500".
    const auto truncatedFee =
        std::to_string(static_cast<std::int64_t>(*order.estimatedFee->totalFee));
    EXPECT_THAT(query, ::testing::Contains(Pair("order_fee", truncatedFee)));
}

// The rows describe 20 + 20 + 5 = 45 listed codes. The first page shows 19 ids because one code is
// dropped, and offset 45 lands exactly at the end, so it must yield an empty page rather than an
// error.
INSTANTIATE_TEST_SUITE_P(
    Offsets, PromoCodePageTest,
    ::testing::Values(
        // The platform lists 20 running codes on the first page; HETLUOT has no use left.
        PageRow{"first_page_without_used_up_code",
                0,
                {"GIAM20", "BIKE15K", "XE7CHO50K", "VIZORVANE", "HANOI25", "DANANG10K",
                 "CAR4GIAM10", "CUOITUAN", "DILAM10", "VEQUE20", "SINHVIEN", "MUAHE15", "THU6VUI",
                 "CHUNHAT", "TRUAXANH", "DEMMUON", "SANBAY30", "GIADINH", "BANBE"}},
        PageRow{"second_page", 20, {"MUAMUA",   "SANGSOM10", "CHIEUVE12", "MUAMUA15K", "TETVUI",
                                    "TRUNGTHU", "QUOCKHANH", "GIANGSINH", "PHUNU83",   "THIEUNHI",
                                    "NHAGIAO",  "DAUTHANG",  "CUOITHANG", "SIEUTHI",   "BENHVIEN",
                                    "DIHOC",    "HENHO",     "CAPHE",     "XEMPHIM",   "PHONGGYM"}},
        PageRow{"last_page", 40, {"CHOSOM", "DULICH", "VEQUEXA", "KHAITRUONG", "MUNGSINHNHAT"}},
        PageRow{"past_the_end_is_an_empty_list", 45, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// One list entry in the platform's JSON shape, in which only the id and the remaining use vary. A
// remaining_use of 0 marks the code as used up.
nlohmann::json promoForm(const std::string& id, int remainingUse) {
    return {{"_id", id},
            {"content_en_us", "<p>Terms</p>"},
            {"content_vi_vn", "<p>Điều kiện</p>"},
            {"count", 200},
            {"end_time", 1893456000},
            {"estimated_discount", 20000},
            {"image_url", "https://static.zorvane.vn/tindaro/promotions/x.png"},
            {"is_html_content", true},
            {"remaining_use", remainingUse},
            {"start_time", 1700000000},
            {"type", "fixed"},
            {"value", 20000}};
}

// Even when every listed code is filtered out, the result is published as a page (an empty one),
// not as an error.
TEST_F(PromoCodeCubitTest, APageOfUsedUpCodesIsPublishedAsAnEmptyList) {
    const auto order = pricedOrder();
    server->faults().add(
        {.kind = Fault::Kind::Status,
         .status = 200,
         .body = nlohmann::json::array({promoForm("HET1", 0), promoForm("HET2", 0)}).dump(),
         .pathPrefix = kPromoListPath});
    const auto cubit = makeCubit();
    Recorder recorder(*cubit);

    cubit->getPromoCodePage(order, 0);
    ASSERT_TRUE(settle(cubit));

    ASSERT_THAT(recorder.kinds(), ElementsAre("loading on", "loading off", "page"));
    EXPECT_THAT(recorder.last<UIDataLoadedState<std::vector<PromoCode>>>().data, IsEmpty());
}

// Each case adds its own 503 and builds a fresh holder, so the two cases publish into separate
// recorders.
TEST_F(PromoCodeCubitTest, FailedLoadsPublishTheirError) {
    const auto order = pricedOrder();
    struct Case {
        const char* name;
        std::string pathPrefix;
        std::function<void(PromoCodeCubit&)> start;
    };
    const std::vector<Case> cases{
        {"page", kPromoListPath, [&](PromoCodeCubit& c) { c.getPromoCodePage(order, 0); }},
        {"one code", kPromotionPrefix, [](PromoCodeCubit& c) { c.getPromoCode("GIAM20"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server->faults().add(
            {.kind = Fault::Kind::Status, .status = 503, .pathPrefix = c.pathPrefix});
        const auto cubit = makeCubit();
        Recorder recorder(*cubit);

        c.start(*cubit);
        ASSERT_TRUE(settle(cubit));

        ASSERT_THAT(recorder.kinds(), ElementsAre("loading on", "loading off", "error"));
        EXPECT_NE(recorder.last<UIErrorState>().error, nullptr);
    }
}

// The list query carries both the service id and the payment-method code. Without the payment
// method, getPromoCodePage throws synchronously, before any loading state or request.
TEST_F(PromoCodeCubitTest, AnOrderWithoutServiceOrPaymentMethodCannotAskForAPage) {
    auto order = pricedOrder();
    order.paymentMethod.reset();
    const auto cubit = makeCubit();
    Recorder recorder(*cubit);

    EXPECT_THROW(cubit->getPromoCodePage(order, 0), std::invalid_argument);
    // Nothing was published and nothing was sent, which is why no settle() is needed here.
    EXPECT_THAT(recorder.states, IsEmpty());
    EXPECT_THAT(received(kPromoListPath), IsEmpty());
}

// --- One code ---

TEST_F(PromoCodeCubitTest, LoadsOneCodeByItsText) {
    const auto cubit = makeCubit();
    Recorder recorder(*cubit);

    cubit->getPromoCode("CUOITUAN");
    ASSERT_TRUE(settle(cubit));

    ASSERT_THAT(recorder.kinds(), ElementsAre("loading on", "loading off", "code"));
    EXPECT_EQ(recorder.last<UIDataLoadedState<PromoCode>>().data.id, "CUOITUAN");
    // The code text becomes the last segment of the request path.
    EXPECT_EQ(received(std::string(kPromotionPrefix) + "CUOITUAN").size(), 1U);
}

TEST_F(PromoCodeCubitTest, AnUnknownCodeIsAnError) {
    const auto cubit = makeCubit();
    Recorder recorder(*cubit);

    // A code the platform does not know ends in the error state, not in a loaded code.
    cubit->getPromoCode("KHONGCO");
    ASSERT_TRUE(settle(cubit));

    EXPECT_THAT(recorder.kinds(), ElementsAre("loading on", "loading off", "error"));
}

TEST_F(PromoCodeCubitTest, SettingACodeShowsItWithoutARequest) {
    const auto cubit = makeCubit();
    Recorder recorder(*cubit);
    // setPromoCode publishes synchronously, so the states can be checked without settling, and the
    // published code equals the one given field for field.
    PromoCode promo;
    promo.id = "GIAM20";
    promo.remainingUse = 3;

    cubit->setPromoCode(promo);

    ASSERT_THAT(recorder.kinds(), ElementsAre("code"));
    EXPECT_EQ(recorder.last<UIDataLoadedState<PromoCode>>().data, promo);
    EXPECT_THAT(received(std::string(kPromotionPrefix) + "GIAM20"), IsEmpty());
}

// --- Applying a code ---

TEST_F(PromoCodeCubitTest, ACodeWithARealDiscountComesBackWithTheOrderPricedWithIt) {
    const auto order = pricedOrder();
    ASSERT_TRUE(order.estimatedFee);
    // Copied before applying, so the expectations compare against the fee priced without any code.
    const auto before = *order.estimatedFee;
    const auto cubit = makeCubit();
    Recorder recorder(*cubit);

    cubit->applyPromoCode(order, "GIAM20");
    ASSERT_TRUE(settle(cubit));

    ASSERT_THAT(recorder.kinds(), ElementsAre("loading on", "loading off", "applied"));
    const auto& applied = recorder.last<ApplyPromoCodeSuccess>().orderInfo;
    EXPECT_EQ(applied.promoCode, "GIAM20");
    EXPECT_EQ(applied.path, order.path);
    EXPECT_EQ(applied.service, order.service);
    ASSERT_TRUE(applied.estimatedFee);
    // 20 % of the fee, which stays far below the cap of 30 000.
    EXPECT_EQ(applied.estimatedFee->discount, before.subtotalPrice * 20 / 100);
    EXPECT_LT(applied.estimatedFee->totalPrice, static_cast<double>(before.subtotalPrice));
    EXPECT_EQ(applied.estimatedFee->promoErrorMessage, std::nullopt);

    // The last estimate request is the one sent by applyPromoCode, and its body names the code.
    const auto body = nlohmann::json::parse(received(kEstimatePath).back().body);
    EXPECT_EQ(body["promo_code"], "GIAM20");
}

// Every case ends in "refused" rather than "error". A refusal by the platform is kept distinct
// from the transport failures tested further down.
TEST_F(PromoCodeCubitTest, CodesThePlatformRefusesAreRejected) {
    struct Case {
        const char* name;
        std::string code;
    };
    const std::vector<Case> cases{
        {"for cars only (the order is a motorbike ride)", "CAR4GIAM10"},
        {"expired", "HETHAN"},
        {"no use left", "HETLUOT"},
        {"below its minimum fee", "DILAM10"},
        {"unknown", "KHONGCO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh priced order and holder per case keep states from one code out of the next
        // case's recorder.
        const auto order = pricedOrder();
        const auto cubit = makeCubit();
        Recorder recorder(*cubit);

        cubit->applyPromoCode(order, c.code);
        ASSERT_TRUE(settle(cubit));

        EXPECT_THAT(recorder.kinds(), ElementsAre("loading on", "loading off", "refused"));
    }
}

TEST_F(PromoCodeCubitTest, ARouteTheServiceCannotRideRejectsTheCode) {
    auto order = pricedOrder();
    // Vũng Tàu lies beyond the 50 km a motorbike ride may cover: the platform answers the
    // service's own error instead of an estimate.
    order.path.emplace_back("Bãi Sau, Vũng Tàu", 10.346, 107.084, "Bãi Sau");
    const auto cubit = makeCubit();
    Recorder recorder(*cubit);

    cubit->applyPromoCode(order, "GIAM20");
    ASSERT_TRUE(settle(cubit));

    EXPECT_THAT(recorder.kinds(), ElementsAre("loading on", "loading off", "refused"));
}

// Builds the "data" part of one estimate entry. total_fee mirrors the subtotal as a double, and
// total_pay equals total_price.
nlohmann::json feeData(std::int64_t discount, std::int64_t subtotal, double total,
                       std::optional<std::string> promoError = std::nullopt) {
    nlohmann::json fee{{"currency", "VND"},
                       {"total_pay", total},
                       {"polylines", "_p~iF~ps|U_ulLnnqC"},
                       {"discount", discount},
                       {"total_fee", static_cast<double>(subtotal)},
                       {"subtotal_price", subtotal},
                       {"total_price", total}};
    // The key is written only when a message is given. The empty-string row therefore has the key
    // present with an empty value, which still refuses.
    if (promoError) {
        fee["promo_error_message"] = *promoError;
    }
    return fee;
}

struct ScriptedRow {
    const char* name;
    /// The platform's whole answer, given the id of the order's service.
    std::function<nlohmann::json(const std::string& serviceId)> answer;
    std::vector<std::string> expected;
};

void PrintTo(const ScriptedRow& row, std::ostream* out) {
    *out << row.name;
}

class ScriptedEstimateTest : public PromoCodeCubitTest,
                             public ::testing::WithParamInterface<ScriptedRow> {};

TEST_P(ScriptedEstimateTest, OnlyARealDiscountForTheOrdersServiceApplies) {
    const auto& row = GetParam();
    const auto order = pricedOrder();
    // The answer is built twice, here and again below to read expected values, so it must not vary
    // between calls.
    scriptEstimate(row.answer(order.service->id));
    const auto cubit = makeCubit();
    Recorder recorder(*cubit);

    cubit->applyPromoCode(order, "GIAM20");
    ASSERT_TRUE(settle(cubit));

    ASSERT_THAT(recorder.kinds(), ElementsAreArray(row.expected));
    // Only rows ending in "applied" have a fee to check.
    if (row.expected.back() == "applied") {
        const auto scripted = row.answer(order.service->id)[0]["data"];
        const auto& fee = recorder.last<ApplyPromoCodeSuccess>().orderInfo.estimatedFee;
        ASSERT_TRUE(fee);
        // The published fee must differ from the order's fee priced before the code.
        EXPECT_NE(fee, order.estimatedFee);
        EXPECT_EQ(fee->discount, scripted["discount"].get<std::int64_t>());
        EXPECT_EQ(fee->totalPrice, scripted["total_price"].get<double>());
    }
}

nlohmann::json answerFor(const std::string& serviceId, const nlohmann::json& fee) {
    // A one-element array pairing a service id with its fee data.
    return nlohmann::json::array({{{"service_id", serviceId}, {"data", fee}}});
}

// Worked rows on a 16 000 subtotal. A discount of 0 refuses. A discount of 3 200 refuses when the
// total is still 16 000, and also refuses when an error message, even an empty one, is present. An
// answer only for another id refuses, and an empty array refuses. An entry with neither data nor
// error publishes only the loading pair. A discount of 3 200 with a total of 12 800 applies.
INSTANTIATE_TEST_SUITE_P(
    Answers, ScriptedEstimateTest,
    ::testing::Values(
        ScriptedRow{"discount_below_one_without_message",
                    [](const std::string& id) { return answerFor(id, feeData(0, 16000, 16000.0)); },
                    {"loading on", "loading off", "refused"}},
        ScriptedRow{
            "positive_discount_but_subtotal_equals_total",
            [](const std::string& id) { return answerFor(id, feeData(3200, 16000, 16000.0)); },
            {"loading on", "loading off", "refused"}},
        ScriptedRow{
            "empty_promo_message_still_refuses",
            [](const std::string& id) { return answerFor(id, feeData(3200, 16000, 12800.0, "")); },
            {"loading on", "loading off", "refused"}},
        ScriptedRow{"answer_for_other_services_only",
                    [](const std::string&) {
                        // Deliberately not the order's service id.
                        return answerFor("65f1a0c0de0000000000c401", feeData(3200, 16000, 12800.0));
                    },
                    {"loading on", "loading off", "refused"}},
        ScriptedRow{"empty_answer",
                    [](const std::string&) { return nlohmann::json::array(); },
                    {"loading on", "loading off", "refused"}},
        ScriptedRow{"entry_without_estimate_or_error_shows_nothing",
                    [](const std::string& id) {
                        // Has a service id but neither "data" nor an error, so no third state
                        // follows.
                        return nlohmann::json::array({{{"service_id", id}}});
                    },
                    {"loading on", "loading off"}},
        ScriptedRow{
            "discount_below_subtotal_applies",
            [](const std::string& id) { return answerFor(id, feeData(3200, 16000, 12800.0)); },
            {"loading on", "loading off", "applied"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Transport-level failures publish "error" with a non-null error, never "refused".
TEST_F(PromoCodeCubitTest, ANetworkFailureWhileApplyingIsAnErrorNotARefusal) {
    struct Case {
        const char* name;
        Fault fault;
    };
    const std::vector<Case> cases{
        {"dropped connection", {.kind = Fault::Kind::DropConnection}},
        {"server error", {.kind = Fault::Kind::Status, .status = 500}},
        {"malformed answer", {.kind = Fault::Kind::MalformedBody}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto order = pricedOrder();
        // Copied because the cases are const, so the path can be set per case. Each fault is added
        // after pricedOrder(), so the pricing is unaffected.
        auto fault = c.fault;
        fault.pathPrefix = kEstimatePath;
        server->faults().add(fault);
        const auto cubit = makeCubit();
        Recorder recorder(*cubit);

        cubit->applyPromoCode(order, "GIAM20");
        ASSERT_TRUE(settle(cubit));

        ASSERT_THAT(recorder.kinds(), ElementsAre("loading on", "loading off", "error"));
        EXPECT_NE(recorder.last<UIErrorState>().error, nullptr);
    }
}

// --- Closing mid-request ---

TEST_F(PromoCodeCubitTest, ClosingDuringASlowRequestPublishesNothingMore) {
    const auto order = pricedOrder();
    struct Case {
        const char* name;
        std::string path;
        std::function<void(PromoCodeCubit&)> start;
    };
    const std::vector<Case> cases{
        {"page", kPromoListPath, [&](PromoCodeCubit& c) { c.getPromoCodePage(order, 0); }},
        {"one code", std::string(kPromotionPrefix) + "GIAM20",
         [](PromoCodeCubit& c) { c.getPromoCode("GIAM20"); }},
        {"apply", kEstimatePath, [&](PromoCodeCubit& c) { c.applyPromoCode(order, "GIAM20"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Delays this case's path by 300 ms, which leaves time to close the holder before the
        // answer arrives.
        server->faults().add({.kind = Fault::Kind::Slow,
                              .delay = std::chrono::milliseconds(300),
                              .pathPrefix = c.path});
        // Requests on this path accumulate across cases and earlier loads, so arrival is detected
        // as growth beyond this count.
        const auto sent = received(c.path).size();
        auto cubit = makeCubit();
        Recorder recorder(*cubit);

        c.start(*cubit);
        ASSERT_TRUE(test::spinUntil([&] { return received(c.path).size() > sent; }));
        // The holder is closed only once its request has reached the server, so the close really
        // happens mid-request.
        cubit->close();
        const std::weak_ptr<PromoCodeCubit> watched = cubit;
        // Drops the test's reference. From here on, only the pending request keeps the holder
        // alive.
        cubit.reset();
        // The request still completes; the holder lives until then and is released after.
        ASSERT_TRUE(test::spinUntil([&] { return watched.expired(); }));

        // Only "loading on" was published. The loading-off and result states that would follow
        // completion are suppressed after close().
        EXPECT_THAT(recorder.kinds(), ElementsAre("loading on"));
    }
}

}  // namespace
}  // namespace tindaro
