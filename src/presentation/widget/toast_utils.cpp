#include "presentation/widget/toast_utils.h"

#include "core/error/http_client_error.h"
#include "presentation/navigation/navigator.h"

namespace tindaro {

namespace {

const nlohmann::json* answerBody(const Error* error) {
    const auto* httpError = error != nullptr ? error->asHttpClientError() : nullptr;
    if (httpError == nullptr || !httpError->response()) {
        return nullptr;
    }
    const auto& body = httpError->response()->json;
    return body && body->is_object() ? &*body : nullptr;
}

std::optional<std::string> serverMessage(const Error* error) {
    const auto* body = answerBody(error);
    if (body == nullptr) {
        return std::nullopt;
    }
    auto it = body->find("description");
    if (it == body->end() || it->is_null()) {
        it = body->find("message");
    }
    if (it == body->end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
        return std::nullopt;
    }
    return it->get<std::string>();
}

}  // namespace

QString ToastUtil::serverDescription(const Error* error) {
    const auto* body = answerBody(error);
    if (body == nullptr) {
        return {};
    }
    const auto found = body->find("description");
    return found != body->end() && found->is_string()
               ? QString::fromStdString(found->get<std::string>())
               : QString();
}

QString ToastUtil::errorMessage(const Error* error) {
    if (auto message = serverMessage(error)) {
        return QString::fromStdString(*message);
    }
    return qtTrId("something_went_wrong");
}

void ToastUtil::showToast(const QColor& color, Navigator& context, const QString& text,
                          ToastOverlay::Gravity gravity, const QString& iconRes) {
    ToastOverlay::of(context).show({text, color, gravity, iconRes});
}

void ToastUtil::showErrorMsg(Navigator& context, const QString& text) {
    showToast(kErrorBackground, context, text);
}

void ToastUtil::showSuccessMsg(Navigator& context, const QString& text) {
    showToast(kSuccessBackground, context, text);
}

void ToastUtil::showSuccessIconMsg(Navigator& context, const QString& text) {
    showToast(kSuccessBackground, context, text, ToastOverlay::Gravity::Top,
              QString::fromLatin1(kCheckIcon));
}

void ToastUtil::showErrorToast(Navigator& context, const Error* error) {
    showErrorMsg(context, errorMessage(error));
}

}  // namespace tindaro
