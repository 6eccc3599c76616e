#pragma once

#include "core/bloc/ui_state.h"
#include "domain/entities/driver_info_book_now/driver_info_book_now.h"
#include "domain/entities/http_error.h"
#include "domain/entities/order_detail/order_detail.h"
#include "domain/entities/order_info/order_info.h"
#include "domain/entities/payment_method/payment_method.h"

#include <optional>
#include <string>
#include <vector>

namespace tindaro {

/// The order being composed, after any change: a copy of the holder's draft as it is then.
/// Never equal to another booking state, so that every change, even one that leaves the
/// draft as it was, reaches the screens.
struct BookingState {
    OrderInfo orderInfo;
    std::optional<std::vector<PaymentMethod>> paymentMethods;
    bool showSpecialRequestTooltip = true;

    bool operator==(const BookingState& /*other*/) const { return false; }
};

/// The fee service answered, but cannot serve the chosen service on this route.
struct EstimatedFeeError {
    HttpError error;
    bool operator==(const EstimatedFeeError&) const = default;
};

/// An earlier order, loaded to book it again. Compares by kind.
struct GetOrderDetailSuccess {
    OrderDetail detail;
    bool operator==(const GetOrderDetailSuccess& /*other*/) const { return true; }
};

/// The order was placed.
struct CreateOrderSuccess {
    std::string orderId;
    std::optional<PaymentMethod> paymentMethod;
    bool operator==(const CreateOrderSuccess&) const = default;
};

/// The driver behind a book-now code.
struct GetDriverInfoBookNowSuccess {
    DriverInfoBookNow driver;
    bool operator==(const GetDriverInfoBookNowSuccess&) const = default;
};

/// The driver look-up failed with an answer (or no answer) from the server; the code screen
/// takes its message from the error.
struct GetDriverInfoBookNowError {
    ErrorPtr error;
    bool operator==(const GetDriverInfoBookNowError&) const = default;
};

}  // namespace tindaro
