#include "config/translation_loader.h"

#include <gtest/gtest.h>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace tindaro {
namespace {

// Every text key the screens use, with its wording in both languages.
const QStringList kKeys{
    "confirm_pick_up", "drag_location_title", "something_went_wrong", "access_contacts",
    "access_contacts_desc", "do_not_allow", "allow", "title_popup_support_service",
    "content_popup_support_service", "change_location", "destination", "pickup_point",
    "choose_from_map", "search_keyword", "search_on_google", "use_current_location", "saved_places",
    "view_all", "frequent_places", "add_new", "save_your_favorite_places", "add_a_frequent_place",
    "save_place", "address_name", "example_home_office", "address", "address_details_optional",
    "example_floor_unit_number", "contact_name_optional", "enter_name_of_contact_person",
    "phone_number_optional", "enter_contact_number", "select_a_frequent_place",
    "number_street_ward_district", "select_vehicle", "brisko", "book_now", "special_requests",
    "apply_special_request_success", "add_promotion", "special_request_tooltip", "see_all",
    "special_request_desc", "add_now", "estimage_fee_error", "number_of_seats", "eta",
    "other_booking", "for_other_booking_format", "cancel_for_other_booking_title",
    "cancel_for_other_booking_content", "confirm_cancel", "keep_for_other_booking",
    "invalid_promo_code", "cannot_book_order_this_time", "please_complete_current_order", "got_it",
    "for_other_booking", "confirm", "invalid_phone_number", "customer_mobile", "customer_name",
    "home_tag_line_1", "home_tag_line_2", "home_destination_question", "home_saved_place",
    "ready_to_book", "considering", "home", "work", "new", "agree", "confirm_driver",
    "driver_connected", "please_check_and_confirm", "this_is_my_driver", "not_my_driver",
    "enter_code", "enter_code_title", "got_a_favorite_place", "content_favorite_place_empty",
    "add_a_place", "confirm_pick_up_location", "confirm_drop_off_location", "add_stop_note",
    "change", "my_promo", "apply_promo_success", "no_promo", "end_time", "use_now", "use_later",
    "enter_code_here", "apply", "apply_request", "learn_more", "hide", "see_all_entrances",
    "enter_pickup_point", "enter_destination",
    // What screen readers say for controls that show no text.
    "a11y_back", "a11y_my_location", "a11y_entrance_wheel", "a11y_map", "a11y_close",
    "a11y_add_drop_off", "a11y_remove_drop_off", "a11y_swap_drop_offs", "a11y_clear_text",
    "a11y_expand_place", "a11y_searching", "a11y_contacts"};

struct TsMessage {
    QString source;
    QString translation;
    bool finished = true;
};

QMap<QString, TsMessage> readTs(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        return {};
    }
    QMap<QString, TsMessage> messages;
    QXmlStreamReader xml(&file);
    QString id;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        if (xml.name() == u"message") {
            id = xml.attributes().value(QStringLiteral("id")).toString();
            EXPECT_FALSE(messages.contains(id)) << "duplicate id " << id.toStdString();
            messages[id] = {};
        } else if (xml.name() == u"source") {
            messages[id].source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            messages[id].finished = xml.attributes().value(QStringLiteral("type")).isEmpty();
            // A text with a count holds one form per plural of the language; each one counts.
            messages[id].translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

QSet<QString> placeholders(const QString& text) {
    QSet<QString> found;
    static const QRegularExpression pattern(QStringLiteral("%[0-9]+|%n"));
    for (const auto& match : pattern.globalMatch(text)) {
        found.insert(match.captured());
    }
    return found;
}

/// Keys looked up in the code and the screens: qtTrId("...") and qsTrId("...").
QSet<QString> keysUsedInSources() {
    QSet<QString> keys;
    static const QRegularExpression lookup(QStringLiteral(R"(q[st]TrId\(\s*"([^"]+)\")"));
    for (const auto* folder : {"src", "app", "res"}) {
        QDirIterator it(QStringLiteral(TINDARO_SOURCE_DIR "/") + QLatin1String(folder),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.qml"),
                         QStringLiteral("*.js")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            const auto text = QString::fromUtf8(file.readAll());
            for (const auto& match : lookup.globalMatch(text)) {
                keys.insert(match.captured(1));
            }
        }
    }
    return keys;
}

const char* const kLanguages[] = {"vi", "en"};

TEST(TranslationsTest, BothFilesHoldExactlyTheKeysWithFinishedWording) {
    ASSERT_EQ(kKeys.size(), 112);
    const QSet<QString> expected(kKeys.begin(), kKeys.end());
    const auto vi = readTs(QStringLiteral(TINDARO_SOURCE_DIR "/res/translations/vi.ts"));
    const auto en = readTs(QStringLiteral(TINDARO_SOURCE_DIR "/res/translations/en.ts"));
    for (const auto& [language, messages] : {std::pair{"vi", vi}, std::pair{"en", en}}) {
        const auto ids = messages.keys();
        EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()), expected) << language;
        for (auto it = messages.begin(); it != messages.end(); ++it) {
            EXPECT_TRUE(it->finished) << language << " " << it.key().toStdString();
            EXPECT_FALSE(it->translation.trimmed().isEmpty())
                << language << " " << it.key().toStdString();
        }
    }
    for (const auto& key : kKeys) {
        EXPECT_EQ(placeholders(vi.value(key).translation), placeholders(en.value(key).translation))
            << key.toStdString();
    }
}

TEST(TranslationsTest, EveryKeyUsedInTheCodeIsTranslated) {
    const QSet<QString> known(kKeys.begin(), kKeys.end());
    for (const auto& key : keysUsedInSources()) {
        EXPECT_TRUE(known.contains(key)) << "key used but not translated: " << key.toStdString();
    }
}

TEST(TranslationsTest, CompiledFilesAreLookedUpByLanguageCode) {
    for (const auto* language : kLanguages) {
        TranslationLoader::instance().use({QLocale(QString::fromLatin1(language) + "_VN")});
        EXPECT_EQ(TranslationLoader::instance().languageCode(), QLatin1String(language));
        for (const auto& key : kKeys) {
            const auto text = qtTrId(key.toUtf8().constData());
            EXPECT_NE(text, key) << language
                                 << ": not translated at run time: " << key.toStdString();
        }
    }
    TranslationLoader::instance().use({QLocale(QStringLiteral("vi"))});
    EXPECT_EQ(qtTrId("pickup_point"), QString::fromUtf8("Điểm đón"));
    TranslationLoader::instance().use({QLocale(QStringLiteral("en"))});
    EXPECT_EQ(qtTrId("pickup_point"), QStringLiteral("Pickup point"));
}

// A count takes the plural its language gives it: English has one seat and several seats,
// Vietnamese one form for any number.
TEST(TranslationsTest, CountsTakeTheirLanguagesPlural) {
    struct Row {
        const char* language;
        int seats;
        const char* text;
    };
    for (const auto& row : {Row{"en", 1, "1 seat"}, Row{"en", 4, "4 seats"}, Row{"vi", 1, "1 chỗ"},
                            Row{"vi", 7, "7 chỗ"}}) {
        TranslationLoader::instance().use({QLocale(QString::fromLatin1(row.language))});
        EXPECT_EQ(qtTrId("number_of_seats", row.seats), QString::fromUtf8(row.text))
            << row.language << " " << row.seats;
    }
}

}  // namespace
}  // namespace tindaro
