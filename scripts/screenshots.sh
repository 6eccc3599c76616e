#!/usr/bin/env bash
# Renders the screens offscreen in Vietnamese and English into docs/screenshots/: the home
# screen with and without saved places and a pending order, the map screens, the route
# composition screens, the booking screen, the promo codes, the saved places, booking for
# someone else and the driver code. Each set starts from an empty device store. Files are
# named <route>-<language>-<state>.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build_dir="${TINDARO_BUILD_DIR:-build/dev}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTINDARO_WERROR=ON
cmake --build "$build_dir" --parallel "$(nproc)" --target tindaro-app
app="$build_dir/app/tindaro-app"
out=docs/screenshots
mkdir -p "$out"
device=$(mktemp -d)
trap 'rm -rf "$device"' EXIT

# A fresh phone for each set: the box store and the preferences live under these.
fresh_device() {
  rm -rf "$device"/*
  export XDG_DATA_HOME="$device/data" XDG_CONFIG_HOME="$device/config"
}

for language in vi en; do
  # The signed-in user with two saved places: one ride booked earlier, then a second one
  # priced and left unplaced, which the home screen offers to resume.
  fresh_device
  "$app" book --to "Sân bay Tân Sơn Nhất" > /dev/null 2>&1
  "$app" book --to "Landmark 81" --leave-unplaced > /dev/null 2>&1
  "$app" --language "$language" --window-size 390x1000 \
    --screenshot "$out/home-$language-saved-places-pending-order.png" 2> /dev/null

  # A user who has just signed up: nothing saved, nothing booked.
  fresh_device
  "$app" --scenario host/scenarios/new-user.json --language "$language" --window-size 390x1000 \
    --screenshot "$out/home-$language-new-user.png" 2> /dev/null
done

# The map screens, over Chợ Bến Thành (a place with four entrances) in Ho Chi Minh City.
market='"lat":10.772522,"lng":106.698019'
for language in vi en; do
  fresh_device
  "$app" --language "$language" --window-size 390x844 --screenshot-delay 3500 \
    --open /pick-address --argument "{\"pickup\":true,$market}" \
    --screenshot "$out/pick-address-$language-entrance-wheel.png" 2> /dev/null
  "$app" --language "$language" --window-size 390x844 --screenshot-delay 3500 \
    --open /pick-address --argument "{\"pickup\":false,\"lat\":10.77694,\"lng\":106.69528}" \
    --screenshot "$out/pick-address-$language-drop-off.png" 2> /dev/null
  "$app" --language "$language" --window-size 390x844 --screenshot-delay 3500 \
    --open /confirm-destination \
    --argument '{"stops":[{"address":"Đường Lê Lợi, Phường Bến Thành, Quận 1","short_address":"Chợ Bến Thành","lat":10.772522,"lng":106.698019},{"address":"135 Nam Kỳ Khởi Nghĩa, Quận 1","short_address":"Dinh Độc Lập","lat":10.77694,"lng":106.69528}]}' \
    --screenshot "$out/confirm-destination-$language-pickup.png" 2> /dev/null
done

# The route composition screens: the default lists (a rider with two saved places and a ride
# booked earlier), a search for the market with its entrances, and a route of three rows.
benthanh='{"address":"Chợ Bến Thành, Đường Lê Lợi, Phường Bến Thành, Quận 1","short_address":"Chợ Bến Thành","lat":10.772522,"lng":106.698019}'
palace='{"address":"135 Nam Kỳ Khởi Nghĩa, Quận 1","short_address":"Dinh Độc Lập","lat":10.77694,"lng":106.69528}'
for language in vi en; do
  fresh_device
  "$app" book --to "Sân bay Tân Sơn Nhất" > /dev/null 2>&1
  "$app" book --to "Landmark 81" > /dev/null 2>&1
  "$app" --language "$language" --window-size 390x844 --screenshot-delay 2000 \
    --open /add-location --argument '{}' \
    --screenshot "$out/add-location-$language-default-lists.png" 2> /dev/null
  "$app" --language "$language" --window-size 390x844 --screenshot-delay 2500 \
    --open /add-location --argument '{}' --type "Chợ Bến Thành" \
    --screenshot "$out/add-location-$language-search-entrances.png" 2> /dev/null
  "$app" --language "$language" --window-size 390x844 --screenshot-delay 2000 \
    --open /add-location --argument "{\"stops\":[$benthanh,$palace,null],\"selected\":2}" \
    --screenshot "$out/add-location-$language-three-rows.png" 2> /dev/null
  "$app" --language "$language" --window-size 390x844 --screenshot-delay 2500 \
    --open /add-single-location --type "Bệnh viện" \
    --screenshot "$out/add-single-location-$language-search.png" 2> /dev/null
done

# The booking screen: Chợ Bến Thành to Dinh Độc Lập with its fee and arrival time, the same
# with the promo code of a promotion link, the special-request sheet, and a route too long
# for any service (to Hồ Hoàn Kiếm in Hanoi).
lake='{"address":"Hồ Hoàn Kiếm, Hàng Trống, Hoàn Kiếm, Hà Nội","short_address":"Hồ Hoàn Kiếm","lat":21.0287,"lng":105.8523}'
for language in vi en; do
  fresh_device
  "$app" --language "$language" --window-size 390x844 --screenshot-delay 4000 \
    --open /booking --argument "{\"stops\":[$benthanh,$palace]}" \
    --screenshot "$out/booking-$language-fee-eta.png" 2> /dev/null
  "$app" --scenario host/scenarios/promo-link.json --language "$language" --window-size 390x844 \
    --screenshot-delay 4000 --open /booking --argument "{\"stops\":[$benthanh,$palace]}" \
    --screenshot "$out/booking-$language-discount.png" 2> /dev/null
  "$app" --language "$language" --window-size 390x844 --screenshot-delay 4000 \
    --open /booking --argument "{\"stops\":[$benthanh,$palace]}" --tap specialRequestsEntry \
    --screenshot "$out/booking-$language-special-requests.png" 2> /dev/null
  "$app" --language "$language" --window-size 390x844 --screenshot-delay 2500 \
    --open /booking --argument "{\"stops\":[$benthanh,$lake]}" \
    --screenshot "$out/booking-$language-fee-error.png" 2> /dev/null
done

# The promo list opened from the booking screen (valid and invalid codes for a motorbike
# ride paid in cash), the detail of a code with its HTML terms, and a list with no codes.
for language in vi en; do
  fresh_device
  "$app" --language "$language" --window-size 390x844 --screenshot-delay 6000 \
    --open /booking --argument "{\"stops\":[$benthanh,$palace]}" --tap promoEntry \
    --screenshot "$out/promo-code-list-$language-valid-and-invalid.png" 2> /dev/null
  "$app" --language "$language" --window-size 390x844 --screenshot-delay 8500 \
    --open /booking --argument "{\"stops\":[$benthanh,$palace]}" --tap promoEntry \
    --tap promoCard_GIAM20 --screenshot "$out/promo-code-detail-$language-html-terms.png" \
    2> /dev/null
  # The platform offers no promotion at all.
  "$app" --language "$language" --window-size 390x844 --screenshot-delay 6000 \
    --open /booking --argument "{\"stops\":[$benthanh,$palace]}" \
    --standin-fault '{"kind":"status","status":200,"body":"[]","path_prefix":"/api/v3/private/promotion/list"}' \
    --tap promoEntry --screenshot "$out/promo-code-list-$language-empty.png" 2> /dev/null
done

# The saved places: the signed-in user's two places, a new user's empty list, and the add
# form with a proposed name and an address chosen among the recent stops.
for language in vi en; do
  fresh_device
  "$app" --language "$language" --window-size 390x844 --screenshot-delay 2500 \
    --open /save-place-list --screenshot "$out/save-place-list-$language-full.png" 2> /dev/null
  "$app" --scenario host/scenarios/new-user.json --language "$language" --window-size 390x844 \
    --screenshot-delay 2500 --open /save-place-list \
    --screenshot "$out/save-place-list-$language-empty.png" 2> /dev/null
  "$app" book --to "Landmark 81" > /dev/null 2>&1
  "$app" --language "$language" --window-size 390x844 --screenshot-delay 6000 \
    --open /add-save-place --argument '{"name":"Phòng gym"}' --tap placeAddressRow \
    --tap frequentUsed_0 --screenshot "$out/add-save-place-$language-address-chosen.png" \
    2> /dev/null
done

# Booking for someone else: the contacts suggested for "HA", and the permission dialog of a
# user who refused the contacts for good. Booking with a driver's code: the driver of code
# 1234 to confirm, and a code no driver has.
for language in vi en; do
  fresh_device
  "$app" --language "$language" --window-size 390x844 --screenshot-delay 4000 \
    --open /for-other-booking --tap nameInput --type "HA" \
    --screenshot "$out/for-other-booking-$language-suggestions.png" 2> /dev/null
  "$app" --scenario host/scenarios/contacts-refused.json --language "$language" \
    --window-size 390x844 --screenshot-delay 2500 --open /for-other-booking \
    --screenshot "$out/for-other-booking-$language-permission-dialog.png" 2> /dev/null
  for code in 1234 9999; do
    state=$([ "$code" = 1234 ] && echo driver-sheet || echo error)
    "$app" --language "$language" --window-size 390x844 --screenshot-delay 7000 \
      --open /booking --argument "{\"stops\":[$benthanh,$palace]}" --tap briskoButton \
      --type "$code" --screenshot "$out/input-code-$language-$state.png" 2> /dev/null
  done
done
