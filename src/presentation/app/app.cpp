#include "presentation/app/app.h"

#include "core/async/start_detached.h"
#include "core/logger.h"
#include "presentation/app/app_fonts.h"
#include "presentation/app/app_theme.h"
#include "presentation/app/asset_image_provider.h"
#include "presentation/widget/toast_overlay.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QQmlComponent>
#include <stdexcept>

// Written by qmltyperegistrar with the module's types.
void qml_register_types_Tindaro();

namespace tindaro {

void App::registerQmlTypes() {
    // The types declare themselves; the library is static, so its registration is called
    // here, where the linker cannot leave it out.
    static const bool registered = [] {
        qml_register_types_Tindaro();
        return true;
    }();
    (void)registered;
}

App::App(std::function<void()> closeModule, Navigator::RouteGenerator generate, QObject* parent)
    : QObject(parent), closeModule_(std::move(closeModule)), navigator_(std::move(generate)) {
    registerQmlTypes();
    engine_.addImportPath(QStringLiteral("qrc:/qt/qml"));
    AppFonts::install();
    engine_.addImageProvider(QString::fromLatin1(AssetImageProvider::kId), new AssetImageProvider);
    connect(&navigator_, &Navigator::routeAdded, this, &App::onRouteAdded);
    connect(&navigator_, &Navigator::routeRemoved, this, &App::onRouteRemoved);
    connect(&navigator_, &Navigator::keyboardDismissRequested, this, &App::dismissKeyboard);
}

App::~App() {
    // Routes first: their views belong to the window, which goes with the engine.
    disconnect(&navigator_, nullptr, this, nullptr);
    for (auto& [route, view] : views_) {
        delete view.data();
    }
    if (ownWindow_) {
        delete ownWindow_.data();
    } else {
        delete root_.data();
    }
}

ToastOverlay& App::toasts() {
    return ToastOverlay::of(navigator_);
}

QObject* App::createRoot(const QString& url) {
    QQmlComponent component(&engine_, QUrl(url));
    auto* root = component.createWithInitialProperties(
        {{QStringLiteral("shell"), QVariant::fromValue(this)},
         {QStringLiteral("toasts"), QVariant::fromValue(&toasts())}});
    if (root == nullptr) {
        throw std::runtime_error("The module's view cannot be built: " +
                                 component.errorString().toStdString());
    }
    return root;
}

void App::start(const RouteSettings& initialRoute) {
    auto* root = createRoot(QStringLiteral("qrc:/qt/qml/Tindaro/App.qml"));
    auto* window = qobject_cast<QQuickWindow*>(root);
    if (window == nullptr) {
        delete root;
        throw std::logic_error("App.qml is not a window");
    }
    ownWindow_ = window;
    attach(window, window, initialRoute);
}

void App::startIn(QQuickItem* hostItem, const RouteSettings& initialRoute) {
    if (hostItem == nullptr || hostItem->window() == nullptr) {
        throw std::invalid_argument("The host's item must be in a window");
    }
    auto* root = createRoot(QStringLiteral("qrc:/qt/qml/Tindaro/AppItem.qml"));
    auto* item = qobject_cast<QQuickItem*>(root);
    if (item == nullptr) {
        delete root;
        throw std::logic_error("AppItem.qml is not an item");
    }
    root_ = item;
    item->setParentItem(hostItem);
    fill(item, hostItem);
    attach(item, hostItem->window(), initialRoute);
}

void App::fill(QQuickItem* item, QQuickItem* area) {
    item->setSize(area->size());
    connect(area, &QQuickItem::widthChanged, item, [item, area] { item->setWidth(area->width()); });
    connect(area, &QQuickItem::heightChanged, item,
            [item, area] { item->setHeight(area->height()); });
}

void App::attach(QObject* root, QQuickWindow* window, const RouteSettings& initialRoute) {
    window_ = window;
    routeLayer_ = root->findChild<QQuickItem*>(QStringLiteral("routeLayer"));
    if (routeLayer_ == nullptr) {
        throw std::logic_error("The module's view has no route layer");
    }
    connect(window_, &QQuickWindow::frameSwapped, this, &App::firstFrameSwapped,
            Qt::SingleShotConnection);
    // Toasts rise above the on-screen keyboard while it shows.
    const auto* keyboard = QGuiApplication::inputMethod();
    toasts().setKeyboardVisible(keyboard->isVisible());
    connect(keyboard, &QInputMethod::visibleChanged, this,
            [this, keyboard] { toasts().setKeyboardVisible(keyboard->isVisible()); });
    if (ownWindow_) {
        ownWindow_->show();  // a host's window is the host's to show
    }
    startDetached(navigator_.pushNamed(initialRoute.name, initialRoute.arguments));
}

QQuickItem* App::viewOf(const Route* route) const {
    const auto found = views_.find(route);
    return found == views_.end() ? nullptr : found->second.data();
}

void App::back() {
    if (!navigator_.maybePop() && closeModule_) {
        closeModule_();
    }
}

void App::onRouteAdded(Route* route) {
    if (!routeLayer_) {
        return;  // not started: the navigator works without views (tests of the route table)
    }
    const auto url = route->view().toString();
    auto& component = components_[url];
    if (!component) {
        component = std::make_unique<QQmlComponent>(&engine_, route->view());
    }
    QObject* object = component->beginCreate(engine_.rootContext());
    auto* item = qobject_cast<QQuickItem*>(object);
    if (item == nullptr) {
        // Nothing may escape a slot; the route stays on the stack without a view, and the
        // test that compiles every view keeps this from happening in a build.
        delete object;
        logger().error("Error", std::runtime_error("Cannot build the view " + url.toStdString() +
                                                   ": " + component->errorString().toStdString()));
        return;
    }
    QVariantMap properties;
    if (route->controller() != nullptr) {
        properties.insert(route->viewProperty(), QVariant::fromValue(route->controller()));
    }
    if (route->kind() != Route::Kind::Page) {
        properties.insert(QStringLiteral("route"), QVariant::fromValue(route));
    }
    component->setInitialProperties(item, properties);
    item->setParentItem(routeLayer_);
    item->setParent(routeLayer_);
    component->completeCreate();
    fill(item, routeLayer_);
    views_[route] = item;
    updateVisibility();
}

void App::onRouteRemoved(Route* route) {
    const auto found = views_.find(route);
    if (found == views_.end()) {
        return;
    }
    if (found->second) {
        found->second->setVisible(false);
        found->second->deleteLater();
    }
    views_.erase(found);
    updateVisibility();
}

void App::updateVisibility() {
    // Everything below the topmost page is covered; popups let the page under them show.
    bool covered = false;
    const auto& routes = navigator_.routes();
    for (auto it = routes.rbegin(); it != routes.rend(); ++it) {
        if (auto* item = viewOf(it->get())) {
            item->setVisible(!covered);
            item->setZ(static_cast<qreal>(routes.rend() - it));
        }
        covered = covered || (*it)->isOpaque();
    }
}

void App::dismissKeyboard() {
    if (window_ != nullptr) {
        if (auto* focused = window_->activeFocusItem()) {
            focused->setFocus(false);
        }
        window_->contentItem()->forceActiveFocus();
    }
    QGuiApplication::inputMethod()->hide();
}

}  // namespace tindaro
