#include "data/datasources/local/adapters/auto_complete_properties_adapter.h"
#include "data/datasources/local/adapters/entrance_adapter.h"
#include "data/datasources/local/adapters/geometry_adapter.h"
#include "data/datasources/local/adapters/pending_order_adapter.h"
#include "data/datasources/local/adapters/route_stop_adapter.h"
#include "data/datasources/local/box_store/adapter_registry.h"
#include "data/datasources/local/box_store/box_codec.h"

#include <gtest/gtest.h>
#include <functional>

namespace tindaro {
namespace {

using Record = BoxValue::Record;
using Kind = RecordFormatError::Kind;
using namespace std::chrono_literals;

Clock::TimePoint at(std::int64_t micros) {
    return Clock::TimePoint(std::chrono::microseconds(micros));
}

class RecordAdaptersTest : public ::testing::Test {
protected:
    RecordAdaptersTest() {
        registry.registerAdapter(std::make_shared<AutoCompletePropertiesAdapter>());
        registry.registerAdapter(std::make_shared<RouteStopAdapter>());
        registry.registerAdapter(std::make_shared<GeometryAdapter>());
        registry.registerAdapter(std::make_shared<PendingOrderAdapter>());
        registry.registerAdapter(std::make_shared<EntranceAdapter>());
    }
    void TearDown() override { Clock::reset(); }

    /// Through the bytes, as a box does.
    template <typename T>
    T roundTrip(const T& value) const {
        const auto bytes = BoxCodec::encode(registry.write(value));
        return registry.read<T>(BoxCodec::decode(bytes), "test");
    }

    static Entrance entrance(const std::string& shortName, double lat, double lng, bool selected) {
        Entrance e("Cổng " + shortName + ", Sân bay Tân Sơn Nhất", shortName, {lat, lng});
        e.selected = selected;
        return e;
    }

    static RouteStop airport() {
        return RouteStop("Sân bay Tân Sơn Nhất, Trường Sơn, Tân Bình", 10.8184631, 106.6588245,
                         "Sân bay Tân Sơn Nhất");
    }

    static PendingOrder draft() {
        auto pickup = airport();
        pickup.remarks = "Ga quốc nội";
        RouteStop dropOff("Chợ Bến Thành, Lê Lợi, Quận 1", 10.772461, 106.698055, "Chợ Bến Thành");
        return PendingOrder{
            .serviceId = "bike",
            .serviceName = "Xe máy",
            .paymentMethodCode = "CASH",
            .totalPrice = 32000.0,
            .currency = "VND",
            .promoCode = std::nullopt,
            .path = {pickup, dropOff},
            .createdAt = 1'700'000'123'456,
        };
    }

    /// `record` with field `number` replaced (or added), or removed when `value` is empty.
    static Record with(Record record, std::uint8_t number, std::optional<BoxValue> value) {
        std::erase_if(record.fields, [&](const auto& f) { return f.number == number; });
        if (value) {
            record.fields.push_back({number, *value});
            std::ranges::sort(record.fields, {}, &BoxValue::Field::number);
        }
        return record;
    }

    AdapterRegistry registry;
};

TEST_F(RecordAdaptersTest, TypeIdsAreFixedHashesAndEqualityFollowTheClass) {
    struct Case {
        std::shared_ptr<TypeAdapter> adapter;
        std::uint8_t typeId;
    };
    const std::vector<Case> cases{{std::make_shared<AutoCompletePropertiesAdapter>(), 0},
                                  {std::make_shared<GeometryAdapter>(), 1},
                                  {std::make_shared<RouteStopAdapter>(), 3},
                                  {std::make_shared<PendingOrderAdapter>(), 4},
                                  {std::make_shared<EntranceAdapter>(), 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adapter->typeName());
        EXPECT_EQ(c.adapter->typeId(), c.typeId);
        EXPECT_EQ(c.adapter->hashCode(), c.typeId);
        for (const auto& other : cases) {
            const bool sameClass = other.typeId == c.typeId;
            EXPECT_EQ(*c.adapter == *other.adapter, sameClass) << other.adapter->typeName();
        }
    }
    EXPECT_EQ(registry.typeIds(), (std::vector<std::uint8_t>{0, 3, 1, 4, 5}));
    EXPECT_FALSE(registry.isRegistered(2));
    EXPECT_THROW(registry.registerAdapter(std::make_shared<EntranceAdapter>()), std::logic_error);
}

TEST_F(RecordAdaptersTest, StopWithEntrancesKeepsTheirOrderAndTheSelectedOne) {
    auto stop = airport();
    stop.entrances = EntranceList{entrance("Ga quốc nội", 10.8131, 106.6627, false),
                                  entrance("Ga quốc tế", 10.8176, 106.6592, true),
                                  entrance("Cổng số 3", 10.8190, 106.6550, false)};
    stop.name = "Nguyễn Văn An";
    stop.mobile = "0901234567";
    stop.remarks = "Cột 12";

    const auto read = roundTrip(stop);

    EXPECT_EQ(read.address, stop.address);
    EXPECT_EQ(read.shortAddress, stop.shortAddress);
    EXPECT_EQ(read.lat, stop.lat);
    EXPECT_EQ(read.lng, stop.lng);
    EXPECT_EQ(read.name, "Nguyễn Văn An");
    EXPECT_EQ(read.mobile, "0901234567");
    EXPECT_EQ(read.remarks, "Cột 12");
    ASSERT_TRUE(read.entrances);
    EXPECT_EQ(*read.entrances, *stop.entrances);
    EXPECT_EQ(read.entranceName(), "Ga quốc tế");
    EXPECT_FALSE(read.key());
}

TEST_F(RecordAdaptersTest, AbsentOptionalsStayAbsentNotEmpty) {
    const auto read = roundTrip(airport());
    EXPECT_EQ(read.remarks, std::nullopt);
    EXPECT_EQ(read.name, std::nullopt);
    EXPECT_EQ(read.mobile, std::nullopt);
    EXPECT_EQ(read.entrances, std::nullopt);

    auto withEmpty = airport();
    withEmpty.entrances = EntranceList{};
    withEmpty.remarks = "";
    const auto readEmpty = roundTrip(withEmpty);
    ASSERT_TRUE(readEmpty.entrances);
    EXPECT_TRUE(readEmpty.entrances->empty());
    EXPECT_EQ(readEmpty.remarks, "");
}

TEST_F(RecordAdaptersTest, StopIsWrittenAsNineFieldsWithItsTimeStamp) {
    Clock::set([] { return at(1'700'000'000'123'456); });
    const auto record = registry.write(airport());
    ASSERT_EQ(record.fields.size(), 9U);
    const std::vector<BoxValue::Kind> kinds{
        BoxValue::Kind::text, BoxValue::Kind::text,     BoxValue::Kind::real,
        BoxValue::Kind::real, BoxValue::Kind::dateTime, BoxValue::Kind::null,
        BoxValue::Kind::null, BoxValue::Kind::null,     BoxValue::Kind::null};
    for (std::uint8_t i = 0; i < 9; ++i) {
        EXPECT_EQ(record.fields[i].number, i);
        EXPECT_EQ(record.fields[i].value.kind(), kinds[i]) << "field " << int(i);
    }
    EXPECT_EQ(record.fields[4].value.dateTime("").time_since_epoch(),
              std::chrono::microseconds(1'700'000'000'123'456));
    EXPECT_EQ(record.typeId, 3);
}

TEST_F(RecordAdaptersTest, StopReadsBackItsStoredTimeStamp) {
    Clock::set([] { return at(1'600'000'000'000'000); });
    const auto written = BoxCodec::encode(registry.write(airport()));
    Clock::set([] { return at(1'700'000'000'000'000); });
    const auto read = registry.read<RouteStop>(BoxCodec::decode(written), "test");
    EXPECT_EQ(read.dateTime, at(1'600'000'000'000'000));

    auto unstamped = registry.write(airport());
    unstamped.fields[4].value = BoxValue();
    const auto noStamp = registry.read<RouteStop>(unstamped, "test");
    EXPECT_EQ(noStamp.dateTime, at(1'700'000'000'000'000));
}

TEST_F(RecordAdaptersTest, StopRecordsThatReadOrFail) {
    const auto valid = registry.write(airport());
    const Record entranceRecord = registry.write(entrance("A", 1, 2, true));
    struct Case {
        const char* name;
        Record record;
        std::optional<Kind> failure;
    };
    const std::vector<Case> cases{
        {"unknown field number ignored", with(valid, 42, BoxValue("later")), std::nullopt},
        {"time stamp missing", with(valid, 4, std::nullopt), std::nullopt},
        {"time stamp of another kind", with(valid, 4, BoxValue("yesterday")), std::nullopt},
        {"address null", with(valid, 0, BoxValue()), Kind::type},
        {"short address missing", with(valid, 1, std::nullopt), Kind::type},
        {"latitude an integer", with(valid, 2, BoxValue(std::int64_t{10})), Kind::type},
        {"longitude a text", with(valid, 3, BoxValue("106.6")), Kind::type},
        {"remarks a bool", with(valid, 5, BoxValue(false)), Kind::type},
        {"entrances a record", with(valid, 8, BoxValue(entranceRecord)), Kind::type},
        {"entrance without selected flag",
         with(valid, 8, BoxValue(BoxValue::List{BoxValue(with(entranceRecord, 3, std::nullopt))})),
         Kind::type},
        {"entrance coordinate holding an integer",
         with(valid, 8,
              BoxValue(BoxValue::List{BoxValue(
                  with(entranceRecord, 2,
                       BoxValue(BoxValue::List{BoxValue(1.0), BoxValue(std::int64_t{2})})))})),
         Kind::type},
        {"a geometry where an entrance belongs",
         with(valid, 8,
              BoxValue(BoxValue::List{BoxValue(registry.write(Geometry{"Point", {1.0, 2.0}}))})),
         Kind::type},
        {"an unknown record type where an entrance belongs",
         with(valid, 8, BoxValue(BoxValue::List{BoxValue(Record{.typeId = 2, .fields = {}})})),
         Kind::unsupported},
        {"a draft stored where a stop belongs", registry.write(draft()), Kind::type},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = BoxCodec::encode(c.record);
        if (!c.failure) {
            EXPECT_NO_THROW(registry.read<RouteStop>(BoxCodec::decode(bytes), "test"));
            continue;
        }
        try {
            registry.read<RouteStop>(BoxCodec::decode(bytes), "test");
            ADD_FAILURE() << "accepted";
        } catch (const RecordFormatError& error) {
            EXPECT_EQ(error.kind(), *c.failure) << error.what();
        }
    }
}

TEST_F(RecordAdaptersTest, DraftReadsBackWithItsRouteAsNestedCopies) {
    auto original = draft();
    original.promoCode = "SALE50";
    original.path.front().entrances = EntranceList{entrance("Ga quốc nội", 10.81, 106.66, true)};

    const auto read = roundTrip(original);

    EXPECT_EQ(read.serviceId, "bike");
    EXPECT_EQ(read.serviceName, "Xe máy");
    EXPECT_EQ(read.paymentMethodCode, "CASH");
    EXPECT_EQ(read.totalPrice, 32000.0);
    EXPECT_EQ(read.currency, "VND");
    EXPECT_EQ(read.promoCode, "SALE50");
    EXPECT_EQ(read.createdAt, 1'700'000'123'456);
    ASSERT_EQ(read.path.size(), 2U);
    EXPECT_EQ(read.path.at(0).shortAddress, "Sân bay Tân Sơn Nhất");
    EXPECT_EQ(read.path.at(0).remarks, "Ga quốc nội");
    EXPECT_EQ(read.path.at(0).entranceName(), "Ga quốc nội");
    EXPECT_EQ(read.path.at(1).shortAddress, "Chợ Bến Thành");
    EXPECT_FALSE(read.path.at(0).key());
}

TEST_F(RecordAdaptersTest, DraftRecordsThatReadOrFail) {
    const auto valid = registry.write(draft());
    struct Case {
        const char* name;
        Record record;
        std::optional<Kind> failure;
        std::int64_t createdAt;
    };
    const std::vector<Case> cases{
        {"created-at missing reads as 0", with(valid, 7, std::nullopt), std::nullopt, 0},
        {"created-at null reads as 0", with(valid, 7, BoxValue()), std::nullopt, 0},
        {"total price an integer", with(valid, 3, BoxValue(std::int64_t{32000})), std::nullopt,
         1'700'000'123'456},
        {"unknown field number ignored", with(valid, 8, BoxValue(true)), std::nullopt,
         1'700'000'123'456},
        {"service id null", with(valid, 0, BoxValue()), Kind::type, 0},
        {"service id missing", with(valid, 0, std::nullopt), Kind::type, 0},
        {"payment method an integer", with(valid, 2, BoxValue(std::int64_t{1})), Kind::type, 0},
        {"total price a text", with(valid, 3, BoxValue("32000")), Kind::type, 0},
        {"currency missing", with(valid, 4, std::nullopt), Kind::type, 0},
        {"path missing", with(valid, 6, std::nullopt), Kind::type, 0},
        {"path holding a text", with(valid, 6, BoxValue(BoxValue::List{BoxValue("x")})), Kind::type,
         0},
        {"created-at a real", with(valid, 7, BoxValue(1.7e12)), Kind::type, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoded = BoxCodec::decode(BoxCodec::encode(c.record));
        if (!c.failure) {
            EXPECT_EQ(registry.read<PendingOrder>(decoded, "test").createdAt, c.createdAt);
            continue;
        }
        try {
            registry.read<PendingOrder>(decoded, "test");
            ADD_FAILURE() << "accepted";
        } catch (const RecordFormatError& error) {
            EXPECT_EQ(error.kind(), *c.failure) << error.what();
        }
    }
}

TEST_F(RecordAdaptersTest, DraftIsWrittenAsEightFieldsAbsentPromoAsNull) {
    const auto record = registry.write(draft());
    EXPECT_EQ(record.typeId, 4);
    ASSERT_EQ(record.fields.size(), 8U);
    EXPECT_TRUE(record.fields[5].value.isNull());
    EXPECT_EQ(record.fields[3].value.kind(), BoxValue::Kind::real);
    EXPECT_EQ(record.fields[7].value.integer(""), 1'700'000'123'456);
    ASSERT_EQ(record.fields[6].value.list("").size(), 2U);
    EXPECT_EQ(record.fields[6].value.list("")[0].record("").typeId, 3);
}

TEST_F(RecordAdaptersTest, GeometryAndEntranceReadBack) {
    const Geometry point{"Point", {106.698055, 10.772461}};
    EXPECT_EQ(roundTrip(point), point);
    for (const bool selected : {false, true}) {
        const auto e = entrance("B", 10.8176, 106.6592, selected);
        EXPECT_EQ(roundTrip(e), e);
    }
    const auto missingType = with(registry.write(point), 0, std::nullopt);
    EXPECT_THROW(registry.read<Geometry>(missingType, "test"), RecordFormatError);
}

TEST_F(RecordAdaptersTest, PlaceResultKeepsItsTimeStampAndEntrances) {
    Clock::set([] { return at(1'650'000'000'000'000); });
    AutoCompleteProperties properties("ChIJ0T2NLikpdTERKxE8d61aX_E", "google",
                                      "Chợ Bến Thành, Lê Lợi, Quận 1", "session-1", 1234.5,
                                      EntranceList{entrance("Cửa Nam", 1, 2, true)});
    Clock::set([] { return at(1'700'000'000'000'000); });

    const auto read = roundTrip(properties);

    EXPECT_EQ(read.placeId, properties.placeId);
    EXPECT_EQ(read.source, "google");
    EXPECT_EQ(read.name, properties.name);
    EXPECT_EQ(read.sessiontoken, "session-1");
    EXPECT_EQ(read.distance, 1234.5);
    EXPECT_EQ(read.dateTime, at(1'650'000'000'000'000));
    EXPECT_EQ(read.entrances, properties.entrances);
}

TEST_F(RecordAdaptersTest, PlaceResultRecordsOfTheFirstSixFieldsStillRead) {
    Clock::set([] { return at(1'650'000'000'000'000); });
    AutoCompleteProperties properties(std::nullopt, "vietmap", "Hồ Gươm, Hoàn Kiếm", std::nullopt,
                                      std::nullopt, EntranceList{});
    const auto sixFields = with(registry.write(properties), 6, std::nullopt);
    Clock::set([] { return at(1'700'000'000'000'000); });

    const auto read = registry.read<AutoCompleteProperties>(sixFields, "test");
    EXPECT_EQ(read.placeId, std::nullopt);
    EXPECT_EQ(read.sessiontoken, std::nullopt);
    EXPECT_EQ(read.distance, std::nullopt);
    EXPECT_TRUE(read.entrances.empty());
    EXPECT_EQ(read.dateTime, at(1'650'000'000'000'000));

    const auto noStamp =
        registry.read<AutoCompleteProperties>(with(sixFields, 5, BoxValue()), "test");
    EXPECT_EQ(noStamp.dateTime, at(1'700'000'000'000'000));
    EXPECT_THROW(registry.read<AutoCompleteProperties>(
                     with(sixFields, 5, BoxValue(BoxValue::List{})), "test"),
                 RecordFormatError);
    EXPECT_THROW(registry.read<AutoCompleteProperties>(with(sixFields, 1, BoxValue()), "test"),
                 RecordFormatError);
}

TEST_F(RecordAdaptersTest, CopiesDetachNestedStops) {
    auto order = draft();
    auto owner = std::make_shared<int>(0);
    order.path.front().attachToBox(owner, 7);
    order.storedObject.attachToBox(owner, 3);
    const auto orderCopy = registry.adapterFor<PendingOrder>().independentCopy(order, registry);
    EXPECT_FALSE(orderCopy.path.front().key());
    EXPECT_EQ(orderCopy.storedObject.key(), 3);
}

}  // namespace
}  // namespace tindaro
