// The C API over the public C++ API: no C++ type or exception crosses it.

#include "core/logger.h"
#include "embedding/channel_json.h"
#include "embedding/embedded_module.h"
#include "platform_channel/platform_binding.h"

#include <tindaro/tindaro.h>
#include <tindaro/tindaro_c.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <variant>

namespace {

using tindaro::embed::AnswerResult;
using tindaro::embed::Contact;
using tindaro::embed::ContactsPermission;

/// The address book of a C host: each request gets an id and goes to the host's callback of its
/// kind; the host answers it with the tindaro_answer_contacts_* function of that kind, once.
class CAddressBook : public tindaro::embed::AddressBook {
public:
    explicit CAddressBook(const tindaro_address_book& book) : book_(book) {}

    void permissionStatus(std::function<void(ContactsPermission)> done) override {
        ask(book_.permission_status, std::move(done));
    }
    void requestPermission(std::function<void(ContactsPermission)> done) override {
        ask(book_.request_permission, std::move(done));
    }
    void shouldShowRationale(std::function<void(bool)> done) override {
        ask(book_.should_show_rationale, std::move(done));
    }
    void openAppSettings(std::function<void(bool)> done) override {
        ask(book_.open_app_settings, std::move(done));
    }
    void contacts(std::function<void(std::vector<Contact>)> done) override {
        ask(book_.list_contacts, std::move(done));
    }

    /// Gives `answer` to the request of kind `Done` that waits under `id`, if one does.
    template <typename Done, typename Answer>
    tindaro_result settle(std::uint64_t id, Answer&& answer) {
        Done done;
        {
            const std::lock_guard lock(mutex_);
            if (closed_) {
                return TINDARO_ERROR_CLOSED;
            }
            const auto found = waiting_.find(id);
            if (found == waiting_.end() || !std::holds_alternative<Done>(found->second)) {
                return TINDARO_ERROR_UNKNOWN_CALL;
            }
            done = std::move(std::get<Done>(found->second));
            waiting_.erase(found);
        }
        done(std::forward<Answer>(answer));
        return TINDARO_OK;
    }

    /// The module closed: later answers are refused, and the requests still waiting end
    /// unanswered.
    void close() {
        std::map<std::uint64_t, Waiting> dropped;
        const std::lock_guard lock(mutex_);
        closed_ = true;
        dropped.swap(waiting_);
    }

private:
    using Waiting = std::variant<std::function<void(ContactsPermission)>, std::function<void(bool)>,
                                 std::function<void(std::vector<Contact>)>>;

    void ask(tindaro_contacts_callback callback, Waiting done) {
        std::uint64_t id = 0;
        {
            const std::lock_guard lock(mutex_);
            id = nextId_++;
            waiting_.emplace(id, std::move(done));
        }
        callback(book_.user_data, id);
    }

    const tindaro_address_book book_;
    std::mutex mutex_;
    std::map<std::uint64_t, Waiting> waiting_;
    std::uint64_t nextId_ = 1;
    bool closed_ = false;
};

}  // namespace

struct tindaro_module {
    std::unique_ptr<tindaro::embed::Module> module;
    /// The host's address book, when it gave one.
    std::shared_ptr<CAddressBook> addressBook;
};

namespace {

tindaro_result resultOf(AnswerResult result) {
    switch (result) {
        case AnswerResult::delivered:
            return TINDARO_OK;
        case AnswerResult::unknownCall:
            return TINDARO_ERROR_UNKNOWN_CALL;
        case AnswerResult::invalidJson:
            return TINDARO_ERROR_INVALID_TEXT;
        case AnswerResult::closed:
            return TINDARO_ERROR_CLOSED;
    }
    return TINDARO_ERROR_CLOSED;
}

bool onApplicationThread() {
    auto* app = QCoreApplication::instance();
    return qobject_cast<QGuiApplication*>(app) != nullptr &&
           QThread::currentThread() == app->thread();
}

/// The application tindaro_app_create made, if it made one.
std::unique_ptr<QGuiApplication>& ownApplication() {
    static std::unique_ptr<QGuiApplication> app;
    return app;
}

void refused(const char* function, const char* why) {
    tindaro::logger().error("Host call refused", std::string(function) + ": " + why);
}

/// Runs `body`, turning anything thrown into `failure` with a log line.
template <typename Body>
tindaro_result guarded(const char* function, tindaro_result failure, Body&& body) noexcept {
    try {
        return body();
    } catch (const std::exception& error) {
        refused(function, error.what());
    } catch (...) {
        refused(function, "unknown exception");
    }
    return failure;
}

// The options as this header's first version declares them; later fields are read only when
// the host's size covers them.
constexpr std::size_t kFirstOptionsSize =
    offsetof(tindaro_start_options, initial_route_argument_json) + sizeof(const char*);
constexpr std::size_t kFirstAddressBookSize =
    offsetof(tindaro_address_book, list_contacts) + sizeof(tindaro_contacts_callback);

ContactsPermission permissionOf(tindaro_contacts_permission permission) {
    switch (permission) {
        case TINDARO_CONTACTS_GRANTED:
            return ContactsPermission::granted;
        case TINDARO_CONTACTS_DENIED:
            return ContactsPermission::denied;
        case TINDARO_CONTACTS_PERMANENTLY_DENIED:
            return ContactsPermission::permanentlyDenied;
        case TINDARO_CONTACTS_RESTRICTED:
            return ContactsPermission::restricted;
    }
    return ContactsPermission::restricted;
}

/// The contacts the host listed, copied; `allTaken` turns false when one had a text that is
/// null or not UTF-8, which is left out.
std::vector<Contact> contactsOf(const tindaro_contact* contacts, std::size_t count,
                                bool& allTaken) {
    const auto isText = [](const char* text) {
        return text != nullptr && tindaro::channel_json::isUtf8(text);
    };
    std::vector<Contact> list;
    for (std::size_t i = 0; i < count; ++i) {
        const tindaro_contact& given = contacts[i];
        bool usable = isText(given.display_name) &&
                      (given.phone_count == 0 || given.phone_numbers != nullptr);
        Contact contact;
        for (std::size_t n = 0; usable && n < given.phone_count; ++n) {
            usable = isText(given.phone_numbers[n]);
            if (usable) {
                contact.phoneNumbers.emplace_back(given.phone_numbers[n]);
            }
        }
        if (!usable) {
            allTaken = false;
            continue;
        }
        contact.displayName = given.display_name;
        list.push_back(std::move(contact));
    }
    return list;
}

/// An answer to the module's address book, which `settle` gives; a refusal is logged.
template <typename Settle>
tindaro_result answerContacts(const char* function, tindaro_module* module, Settle&& settle) {
    if (module == nullptr) {
        return TINDARO_ERROR_NULL_ARGUMENT;
    }
    return guarded(function, TINDARO_ERROR_CLOSED, [&] {
        const tindaro_result result = module->addressBook ? settle() : TINDARO_ERROR_UNKNOWN_CALL;
        if (result == TINDARO_ERROR_CLOSED) {
            refused(function, "the module is closed");
        } else if (result == TINDARO_ERROR_UNKNOWN_CALL) {
            refused(function, "no address-book request of that kind waits under that id");
        }
        return result;
    });
}

}  // namespace

extern "C" {

const char* tindaro_version(void) {
    return tindaro::embed::version();
}

const char* tindaro_result_name(tindaro_result result) {
    switch (result) {
        case TINDARO_OK:
            return "ok";
        case TINDARO_ERROR_NULL_ARGUMENT:
            return "null argument";
        case TINDARO_ERROR_INVALID_TEXT:
            return "invalid text";
        case TINDARO_ERROR_UNKNOWN_CALL:
            return "unknown call";
        case TINDARO_ERROR_CLOSED:
            return "closed";
        case TINDARO_ERROR_NO_APPLICATION:
            return "no application";
        case TINDARO_ERROR_ALREADY_RUNNING:
            return "already running";
        case TINDARO_ERROR_START_FAILED:
            return "start failed";
        case TINDARO_ERROR_INVALID_SETTINGS:
            return "invalid settings";
        case TINDARO_ERROR_INVALID_ROUTE:
            return "invalid route";
        case TINDARO_ERROR_INVALID_SIZE:
            return "invalid size";
    }
    return "unknown result";
}

tindaro_result tindaro_app_create(int* argc, char** argv) {
    if (argc == nullptr || argv == nullptr) {
        return TINDARO_ERROR_NULL_ARGUMENT;
    }
    return guarded("tindaro_app_create", TINDARO_ERROR_NO_APPLICATION, [&] {
        if (QCoreApplication::instance() != nullptr) {
            return onApplicationThread() ? TINDARO_OK : TINDARO_ERROR_NO_APPLICATION;
        }
        ownApplication() = std::make_unique<QGuiApplication>(*argc, argv);
        return TINDARO_OK;
    });
}

int tindaro_app_exec(void) {
    if (QCoreApplication::instance() == nullptr) {
        refused("tindaro_app_exec", "no application");
        return -1;
    }
    try {
        return QCoreApplication::exec();
    } catch (...) {
        refused("tindaro_app_exec", "the event loop ended with an exception");
        return -1;
    }
}

void tindaro_app_quit(int code) {
    QCoreApplication::exit(code);
}

void tindaro_app_destroy(void) {
    ownApplication().reset();
}

tindaro_result tindaro_start(const tindaro_start_options* options, tindaro_module** module) {
    if (options == nullptr || module == nullptr || options->on_call == nullptr) {
        return TINDARO_ERROR_NULL_ARGUMENT;
    }
    *module = nullptr;
    if (options->size < kFirstOptionsSize) {
        refused("tindaro_start", "options.size is not sizeof(tindaro_start_options)");
        return TINDARO_ERROR_INVALID_SIZE;
    }
    const tindaro_address_book* book = options->address_book;
    if (book != nullptr && book->size < kFirstAddressBookSize) {
        refused("tindaro_start", "address_book.size is not sizeof(tindaro_address_book)");
        return TINDARO_ERROR_INVALID_SIZE;
    }
    if (book != nullptr &&
        (book->permission_status == nullptr || book->request_permission == nullptr ||
         book->should_show_rationale == nullptr || book->open_app_settings == nullptr ||
         book->list_contacts == nullptr)) {
        return TINDARO_ERROR_NULL_ARGUMENT;
    }
    for (const char* text : {options->locale_name, options->settings_json, options->initial_route,
                             options->initial_route_argument_json}) {
        if (text != nullptr && !tindaro::channel_json::isUtf8(text)) {
            return TINDARO_ERROR_INVALID_TEXT;
        }
    }
    if (!onApplicationThread()) {
        return TINDARO_ERROR_NO_APPLICATION;
    }
    if (tindaro::PlatformBinding::isInstalled()) {
        return TINDARO_ERROR_ALREADY_RUNNING;
    }
    return guarded("tindaro_start", TINDARO_ERROR_START_FAILED, [&] {
        auto handle = std::make_unique<tindaro_module>();
        tindaro::embed::ModuleOptions started;
        const auto onCall = options->on_call;
        const auto onClosed = options->on_closed;
        void* const userData = options->user_data;
        started.onCall = [onCall, userData](const tindaro::embed::HostCall& call) {
            onCall(userData, call.id, call.method.c_str(), call.argumentJson.c_str());
        };
        if (book != nullptr) {
            handle->addressBook = std::make_shared<CAddressBook>(*book);
            started.addressBook = handle->addressBook;
        }
        started.onClosed = [onClosed, userData, addressBook = handle->addressBook] {
            if (addressBook) {
                addressBook->close();
            }
            if (onClosed != nullptr) {
                onClosed(userData);
            }
        };
        if (options->locale_name != nullptr) {
            started.device.localeName = options->locale_name;
        }
        switch (options->os) {
            case TINDARO_OS_ANDROID:
                started.device.os = tindaro::embed::DeviceFacts::Os::android;
                break;
            case TINDARO_OS_IOS:
                started.device.os = tindaro::embed::DeviceFacts::Os::ios;
                break;
            default:
                started.device.os = tindaro::embed::DeviceFacts::Os::other;
                break;
        }
        if (options->settings_json != nullptr) {
            started.settingsJson = options->settings_json;
        }
        if (options->initial_route != nullptr) {
            started.initialRoute = options->initial_route;
        }
        if (options->initial_route_argument_json != nullptr) {
            started.initialRouteArgumentJson = options->initial_route_argument_json;
        }
        try {
            handle->module = tindaro::embed::Module::start(std::move(started));
        } catch (const tindaro::SettingsRefused&) {
            return TINDARO_ERROR_INVALID_SETTINGS;  // logged by the module
        } catch (const tindaro::RouteRefused&) {
            return TINDARO_ERROR_INVALID_ROUTE;
        }
        *module = handle.release();
        return TINDARO_OK;
    });
}

tindaro_result tindaro_answer(tindaro_module* module, uint64_t call_id, const char* value_json) {
    if (module == nullptr || value_json == nullptr) {
        return TINDARO_ERROR_NULL_ARGUMENT;
    }
    return guarded("tindaro_answer", TINDARO_ERROR_CLOSED,
                   [&] { return resultOf(module->module->answer(call_id, value_json)); });
}

tindaro_result tindaro_answer_error(tindaro_module* module, uint64_t call_id, const char* code,
                                    const char* message) {
    if (module == nullptr || code == nullptr) {
        return TINDARO_ERROR_NULL_ARGUMENT;
    }
    return guarded("tindaro_answer_error", TINDARO_ERROR_CLOSED, [&] {
        return resultOf(module->module->fail(call_id, code, message == nullptr ? "" : message));
    });
}

tindaro_result tindaro_answer_not_implemented(tindaro_module* module, uint64_t call_id) {
    if (module == nullptr) {
        return TINDARO_ERROR_NULL_ARGUMENT;
    }
    return guarded("tindaro_answer_not_implemented", TINDARO_ERROR_CLOSED,
                   [&] { return resultOf(module->module->notImplemented(call_id)); });
}

tindaro_result tindaro_answer_contacts_permission(tindaro_module* module, uint64_t request_id,
                                                  tindaro_contacts_permission permission) {
    return answerContacts("tindaro_answer_contacts_permission", module, [&] {
        return module->addressBook->settle<std::function<void(ContactsPermission)>>(
            request_id, permissionOf(permission));
    });
}

tindaro_result tindaro_answer_contacts_flag(tindaro_module* module, uint64_t request_id, int yes) {
    return answerContacts("tindaro_answer_contacts_flag", module, [&] {
        return module->addressBook->settle<std::function<void(bool)>>(request_id, yes != 0);
    });
}

tindaro_result tindaro_answer_contacts_list(tindaro_module* module, uint64_t request_id,
                                            const tindaro_contact* contacts, size_t count) {
    if (module != nullptr && contacts == nullptr && count > 0) {
        return TINDARO_ERROR_NULL_ARGUMENT;
    }
    bool allTaken = true;
    const auto result = answerContacts("tindaro_answer_contacts_list", module, [&] {
        auto list = contactsOf(contacts, count, allTaken);
        return module->addressBook->settle<std::function<void(std::vector<Contact>)>>(
            request_id, std::move(list));
    });
    if (result == TINDARO_OK && !allTaken) {
        refused("tindaro_answer_contacts_list",
                "a contact whose name or number is not UTF-8 text was left out");
        return TINDARO_ERROR_INVALID_TEXT;
    }
    return result;
}

tindaro_result tindaro_close(tindaro_module* module) {
    if (module == nullptr) {
        return TINDARO_ERROR_NULL_ARGUMENT;
    }
    return guarded("tindaro_close", TINDARO_ERROR_CLOSED, [&] {
        if (!module->module->isRunning()) {
            tindaro::logger().error("Host call refused", "tindaro_close: the module is closed");
            return TINDARO_ERROR_CLOSED;
        }
        module->module->close();
        if (module->addressBook) {
            module->addressBook->close();
        }
        return TINDARO_OK;
    });
}

int tindaro_is_running(const tindaro_module* module) {
    return module != nullptr && module->module->isRunning() ? 1 : 0;
}

void tindaro_free(tindaro_module* module) {
    if (module != nullptr && module->addressBook) {
        module->addressBook->close();
    }
    delete module;  // ~Module closes it; nothing there throws
}

}  // extern "C"
