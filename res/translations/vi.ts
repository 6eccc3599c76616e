<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi_VN">
<context>
    <name></name>
    <message id="confirm_pick_up">
        <source>Confirm pickup</source>
        <translation>Xác nhận điểm đón</translation>
    </message>
    <message id="drag_location_title">
        <source>Move the map to pick a location</source>
        <translation>Di chuyển bản đồ để chọn vị trí</translation>
    </message>
    <message id="something_went_wrong">
        <source>Something went wrong. Please try again.</source>
        <translation>Đã có lỗi xảy ra. Vui lòng thử lại.</translation>
    </message>
    <message id="access_contacts">
        <source>Allow access to contacts</source>
        <translation>Cho phép truy cập danh bạ</translation>
    </message>
    <message id="access_contacts_desc">
        <source>To quickly pick the person you're booking for, allow access to your contacts in Settings.</source>
        <translation>Để chọn nhanh người bạn muốn đặt xe hộ, hãy cho phép truy cập danh bạ trong phần Cài đặt.</translation>
    </message>
    <message id="do_not_allow">
        <source>Don't allow</source>
        <translation>Không cho phép</translation>
    </message>
    <message id="allow">
        <source>Allow</source>
        <translation>Cho phép</translation>
    </message>
    <message id="title_popup_support_service">
        <source>Service not available here</source>
        <translation>Chưa hỗ trợ khu vực này</translation>
    </message>
    <message id="content_popup_support_service">
        <source>Sorry, rides aren't available at this pickup point yet. Please choose another pickup point.</source>
        <translation>Rất tiếc, hiện chưa có dịch vụ tại điểm đón này. Vui lòng chọn điểm đón khác.</translation>
    </message>
    <message id="change_location">
        <source>Change pickup point</source>
        <translation>Đổi điểm đón</translation>
    </message>
    <message id="destination">
        <source>Destination</source>
        <translation>Điểm đến</translation>
    </message>
    <message id="pickup_point">
        <source>Pickup point</source>
        <translation>Điểm đón</translation>
    </message>
    <message id="choose_from_map">
        <source>Choose on map</source>
        <translation>Chọn trên bản đồ</translation>
    </message>
    <message id="search_keyword">
        <source>Search for “%1”</source>
        <translation>Tìm “%1”</translation>
    </message>
    <message id="search_on_google">
        <source>Search on Google</source>
        <translation>Tìm kiếm trên Google</translation>
    </message>
    <message id="use_current_location">
        <source>Use current location</source>
        <translation>Dùng vị trí hiện tại</translation>
    </message>
    <message id="saved_places">
        <source>Saved places</source>
        <translation>Địa điểm đã lưu</translation>
    </message>
    <message id="view_all">
        <source>View all</source>
        <translation>Xem tất cả</translation>
    </message>
    <message id="frequent_places">
        <source>Recent places</source>
        <translation>Địa điểm gần đây</translation>
    </message>
    <message id="add_new">
        <source>Add new</source>
        <translation>Thêm mới</translation>
    </message>
    <message id="save_your_favorite_places">
        <source>Save your favorite places</source>
        <translation>Lưu các địa điểm bạn hay đến</translation>
    </message>
    <message id="add_a_frequent_place">
        <source>Add a favorite place</source>
        <translation>Thêm địa điểm yêu thích</translation>
    </message>
    <message id="save_place">
        <source>Save place</source>
        <translation>Lưu địa điểm</translation>
    </message>
    <message id="address_name">
        <source>Place name</source>
        <translation>Tên địa điểm</translation>
    </message>
    <message id="example_home_office">
        <source>e.g. Home, Work</source>
        <translation>VD: Nhà riêng, Công ty</translation>
    </message>
    <message id="address">
        <source>Address</source>
        <translation>Địa chỉ</translation>
    </message>
    <message id="address_details_optional">
        <source>Address details (optional)</source>
        <translation>Chi tiết địa chỉ (không bắt buộc)</translation>
    </message>
    <message id="example_floor_unit_number">
        <source>e.g. Floor 5, Unit 502</source>
        <translation>VD: Tầng 5, phòng 502</translation>
    </message>
    <message id="contact_name_optional">
        <source>Contact name (optional)</source>
        <translation>Tên người liên hệ (không bắt buộc)</translation>
    </message>
    <message id="enter_name_of_contact_person">
        <source>Enter the contact person's name</source>
        <translation>Nhập tên người liên hệ</translation>
    </message>
    <message id="phone_number_optional">
        <source>Phone number (optional)</source>
        <translation>Số điện thoại (không bắt buộc)</translation>
    </message>
    <message id="enter_contact_number">
        <source>Enter a contact number</source>
        <translation>Nhập số điện thoại liên hệ</translation>
    </message>
    <message id="select_a_frequent_place">
        <source>Choose from recent places</source>
        <translation>Chọn từ địa điểm gần đây</translation>
    </message>
    <message id="number_street_ward_district">
        <source>House number, street, ward, district</source>
        <translation>Số nhà, tên đường, phường/xã, quận/huyện</translation>
    </message>
    <message id="select_vehicle">
        <source>Choose your ride</source>
        <translation>Chọn loại xe</translation>
    </message>
    <message id="brisko">
        <source>Brisko</source>
        <translation>Brisko</translation>
    </message>
    <message id="book_now">
        <source>Book now</source>
        <translation>Đặt xe</translation>
    </message>
    <message id="special_requests">
        <source>Special requests</source>
        <translation>Yêu cầu đặc biệt</translation>
    </message>
    <message id="apply_special_request_success">
        <source>Special requests applied</source>
        <translation>Đã áp dụng yêu cầu đặc biệt</translation>
    </message>
    <message id="add_promotion">
        <source>Add promo</source>
        <translation>Thêm ưu đãi</translation>
    </message>
    <message id="special_request_tooltip">
        <source>Need something extra? Add special requests to your ride.</source>
        <translation>Bạn cần thêm gì? Thêm yêu cầu đặc biệt cho chuyến đi.</translation>
    </message>
    <message id="see_all">
        <source>See all</source>
        <translation>Xem tất cả</translation>
    </message>
    <message id="special_request_desc">
        <source>%1 for only %2</source>
        <translation>%1 chỉ với %2</translation>
    </message>
    <message id="add_now">
        <source>Add now</source>
        <translation>Thêm ngay</translation>
    </message>
    <message id="estimage_fee_error">
        <source>Couldn't estimate fare</source>
        <translation>Không tính được giá</translation>
    </message>
    <message id="number_of_seats" numerus="yes">
        <source>%n seats</source>
        <translation>
            <numerusform>%n chỗ</numerusform>
        </translation>
    </message>
    <message id="eta">
        <source>%1 min away</source>
        <translation>Cách %1 phút</translation>
    </message>
    <message id="other_booking">
        <source>For someone else</source>
        <translation>Đặt hộ</translation>
    </message>
    <message id="for_other_booking_format">
        <source>For %1</source>
        <translation>Đặt cho %1</translation>
    </message>
    <message id="cancel_for_other_booking_title">
        <source>Stop booking for someone else?</source>
        <translation>Hủy đặt xe hộ?</translation>
    </message>
    <message id="cancel_for_other_booking_content">
        <source>This ride will be booked for you instead of the person you added.</source>
        <translation>Chuyến xe sẽ được đặt cho bạn thay vì người bạn đã chọn.</translation>
    </message>
    <message id="confirm_cancel">
        <source>Yes, cancel</source>
        <translation>Đồng ý hủy</translation>
    </message>
    <message id="keep_for_other_booking">
        <source>No, keep it</source>
        <translation>Không, giữ lại</translation>
    </message>
    <message id="invalid_promo_code">
        <source>Invalid promo code</source>
        <translation>Mã ưu đãi không hợp lệ</translation>
    </message>
    <message id="cannot_book_order_this_time">
        <source>Can't book a ride right now</source>
        <translation>Chưa thể đặt xe lúc này</translation>
    </message>
    <message id="please_complete_current_order">
        <source>You have a ride in progress. Please complete it before booking a new one.</source>
        <translation>Bạn đang có một chuyến xe chưa hoàn thành. Vui lòng hoàn thành chuyến này trước khi đặt chuyến mới.</translation>
    </message>
    <message id="got_it">
        <source>Got it</source>
        <translation>Đã hiểu</translation>
    </message>
    <message id="for_other_booking">
        <source>Book for someone else</source>
        <translation>Đặt xe cho người khác</translation>
    </message>
    <message id="confirm">
        <source>Confirm</source>
        <translation>Xác nhận</translation>
    </message>
    <message id="invalid_phone_number">
        <source>Invalid phone number</source>
        <translation>Số điện thoại không hợp lệ</translation>
    </message>
    <message id="customer_mobile">
        <source>Rider's phone number</source>
        <translation>Số điện thoại người đi</translation>
    </message>
    <message id="customer_name">
        <source>Rider's name</source>
        <translation>Tên người đi</translation>
    </message>
    <message id="home_tag_line_1">
        <source>Ride anywhere, anytime</source>
        <translation>Đi đâu cũng có xe</translation>
    </message>
    <message id="home_tag_line_2">
        <source>Quick to book, a driver ready wherever you are</source>
        <translation>Đặt xe nhanh chóng, tài xế luôn sẵn sàng đón bạn</translation>
    </message>
    <message id="home_destination_question">
        <source>Where to?</source>
        <translation>Bạn muốn đi đâu?</translation>
    </message>
    <message id="home_saved_place">
        <source>Saved places</source>
        <translation>Địa điểm đã lưu</translation>
    </message>
    <message id="ready_to_book">
        <source>Ready to book?</source>
        <translation>Sẵn sàng đặt xe?</translation>
    </message>
    <message id="considering">
        <source>You were looking at this ride</source>
        <translation>Chuyến đi bạn đang cân nhắc</translation>
    </message>
    <message id="home">
        <source>Home</source>
        <translation>Nhà</translation>
    </message>
    <message id="work">
        <source>Work</source>
        <translation>Công ty</translation>
    </message>
    <message id="new">
        <source>New</source>
        <translation>Thêm mới</translation>
    </message>
    <message id="agree">
        <source>OK</source>
        <translation>Đồng ý</translation>
    </message>
    <message id="confirm_driver">
        <source>Confirm driver</source>
        <translation>Xác nhận tài xế</translation>
    </message>
    <message id="driver_connected">
        <source>Driver connected</source>
        <translation>Đã kết nối với tài xế</translation>
    </message>
    <message id="please_check_and_confirm">
        <source>Please check the driver's details and confirm</source>
        <translation>Vui lòng kiểm tra và xác nhận thông tin tài xế</translation>
    </message>
    <message id="this_is_my_driver">
        <source>This is my driver</source>
        <translation>Đúng tài xế của tôi</translation>
    </message>
    <message id="not_my_driver">
        <source>Not my driver</source>
        <translation>Không phải tài xế của tôi</translation>
    </message>
    <message id="enter_code">
        <source>Enter driver code</source>
        <translation>Nhập mã tài xế</translation>
    </message>
    <message id="enter_code_title">
        <source>Enter the 4-character code from your driver</source>
        <translation>Nhập mã 4 ký tự do tài xế cung cấp</translation>
    </message>
    <message id="got_a_favorite_place">
        <source>Got a favorite place?</source>
        <translation>Bạn có địa điểm yêu thích?</translation>
    </message>
    <message id="content_favorite_place_empty">
        <source>Save it here to book faster next time.</source>
        <translation>Lưu lại để đặt xe nhanh hơn vào lần sau.</translation>
    </message>
    <message id="add_a_place">
        <source>Add a place</source>
        <translation>Thêm địa điểm</translation>
    </message>
    <message id="confirm_pick_up_location">
        <source>Choose this pickup point</source>
        <translation>Chọn điểm đón này</translation>
    </message>
    <message id="confirm_drop_off_location">
        <source>Choose this destination</source>
        <translation>Chọn điểm đến này</translation>
    </message>
    <message id="add_stop_note">
        <source>Add a note for the driver</source>
        <translation>Thêm ghi chú cho tài xế</translation>
    </message>
    <message id="change">
        <source>Change</source>
        <translation>Thay đổi</translation>
    </message>
    <message id="my_promo">
        <source>My promos</source>
        <translation>Ưu đãi của tôi</translation>
    </message>
    <message id="apply_promo_success">
        <source>Promo applied</source>
        <translation>Đã áp dụng ưu đãi</translation>
    </message>
    <message id="no_promo">
        <source>You don't have any promos yet</source>
        <translation>Bạn chưa có ưu đãi nào</translation>
    </message>
    <message id="end_time">
        <source>Valid until %1</source>
        <translation>Hạn dùng: %1</translation>
    </message>
    <message id="use_now">
        <source>Use now</source>
        <translation>Dùng ngay</translation>
    </message>
    <message id="use_later">
        <source>Save for later</source>
        <translation>Để dành dùng sau</translation>
    </message>
    <message id="enter_code_here">
        <source>Enter promo code</source>
        <translation>Nhập mã ưu đãi</translation>
    </message>
    <message id="apply">
        <source>Apply</source>
        <translation>Áp dụng</translation>
    </message>
    <message id="apply_request">
        <source>Apply</source>
        <translation>Áp dụng</translation>
    </message>
    <message id="learn_more">
        <source>Learn more</source>
        <translation>Tìm hiểu thêm</translation>
    </message>
    <message id="hide">
        <source>Show less</source>
        <translation>Thu gọn</translation>
    </message>
    <message id="see_all_entrances">
        <source>Show %1 more entrances</source>
        <translation>Xem thêm %1 lối vào</translation>
    </message>
    <message id="enter_pickup_point">
        <source>Enter pickup point</source>
        <translation>Nhập điểm đón</translation>
    </message>
    <message id="enter_destination">
        <source>Enter destination</source>
        <translation>Nhập điểm đến</translation>
    </message>
    <message id="a11y_contacts">
        <source>Contacts</source>
        <translation>Danh bạ</translation>
    </message>
    <message id="a11y_back">
        <source>Back</source>
        <translation>Quay lại</translation>
    </message>
    <message id="a11y_my_location">
        <source>My location</source>
        <translation>Vị trí của tôi</translation>
    </message>
    <message id="a11y_entrance_wheel">
        <source>Entrance</source>
        <translation>Cổng vào</translation>
    </message>
    <message id="a11y_map">
        <source>Map</source>
        <translation>Bản đồ</translation>
    </message>
    <message id="a11y_close">
        <source>Close</source>
        <translation>Đóng</translation>
    </message>
    <message id="a11y_add_drop_off">
        <source>Add a stop</source>
        <translation>Thêm điểm đến</translation>
    </message>
    <message id="a11y_remove_drop_off">
        <source>Remove this stop</source>
        <translation>Xoá điểm đến này</translation>
    </message>
    <message id="a11y_swap_drop_offs">
        <source>Swap the two stops</source>
        <translation>Đổi thứ tự hai điểm đến</translation>
    </message>
    <message id="a11y_clear_text">
        <source>Clear text</source>
        <translation>Xoá nội dung</translation>
    </message>
    <message id="a11y_expand_place">
        <source>Show or hide the entrances</source>
        <translation>Hiện hoặc ẩn các cổng</translation>
    </message>
    <message id="a11y_searching">
        <source>Locating</source>
        <translation>Đang định vị</translation>
    </message>
</context>
</TS>
