<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="confirm_pick_up">
        <source>Confirm pickup</source>
        <translation>Confirm pickup</translation>
    </message>
    <message id="drag_location_title">
        <source>Move the map to pick a location</source>
        <translation>Move the map to pick a location</translation>
    </message>
    <message id="something_went_wrong">
        <source>Something went wrong. Please try again.</source>
        <translation>Something went wrong. Please try again.</translation>
    </message>
    <message id="access_contacts">
        <source>Allow access to contacts</source>
        <translation>Allow access to contacts</translation>
    </message>
    <message id="access_contacts_desc">
        <source>To quickly pick the person you're booking for, allow access to your contacts in Settings.</source>
        <translation>To quickly pick the person you're booking for, allow access to your contacts in Settings.</translation>
    </message>
    <message id="do_not_allow">
        <source>Don't allow</source>
        <translation>Don't allow</translation>
    </message>
    <message id="allow">
        <source>Allow</source>
        <translation>Allow</translation>
    </message>
    <message id="title_popup_support_service">
        <source>Service not available here</source>
        <translation>Service not available here</translation>
    </message>
    <message id="content_popup_support_service">
        <source>Sorry, rides aren't available at this pickup point yet. Please choose another pickup point.</source>
        <translation>Sorry, rides aren't available at this pickup point yet. Please choose another pickup point.</translation>
    </message>
    <message id="change_location">
        <source>Change pickup point</source>
        <translation>Change pickup point</translation>
    </message>
    <message id="destination">
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message id="pickup_point">
        <source>Pickup point</source>
        <translation>Pickup point</translation>
    </message>
    <message id="choose_from_map">
        <source>Choose on map</source>
        <translation>Choose on map</translation>
    </message>
    <message id="search_keyword">
        <source>Search for “%1”</source>
        <translation>Search for “%1”</translation>
    </message>
    <message id="search_on_google">
        <source>Search on Google</source>
        <translation>Search on Google</translation>
    </message>
    <message id="use_current_location">
        <source>Use current location</source>
        <translation>Use current location</translation>
    </message>
    <message id="saved_places">
        <source>Saved places</source>
        <translation>Saved places</translation>
    </message>
    <message id="view_all">
        <source>View all</source>
        <translation>View all</translation>
    </message>
    <message id="frequent_places">
        <source>Recent places</source>
        <translation>Recent places</translation>
    </message>
    <message id="add_new">
        <source>Add new</source>
        <translation>Add new</translation>
    </message>
    <message id="save_your_favorite_places">
        <source>Save your favorite places</source>
        <translation>Save your favorite places</translation>
    </message>
    <message id="add_a_frequent_place">
        <source>Add a favorite place</source>
        <translation>Add a favorite place</translation>
    </message>
    <message id="save_place">
        <source>Save place</source>
        <translation>Save place</translation>
    </message>
    <message id="address_name">
        <source>Place name</source>
        <translation>Place name</translation>
    </message>
    <message id="example_home_office">
        <source>e.g. Home, Work</source>
        <translation>e.g. Home, Work</translation>
    </message>
    <message id="address">
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message id="address_details_optional">
        <source>Address details (optional)</source>
        <translation>Address details (optional)</translation>
    </message>
    <message id="example_floor_unit_number">
        <source>e.g. Floor 5, Unit 502</source>
        <translation>e.g. Floor 5, Unit 502</translation>
    </message>
    <message id="contact_name_optional">
        <source>Contact name (optional)</source>
        <translation>Contact name (optional)</translation>
    </message>
    <message id="enter_name_of_contact_person">
        <source>Enter the contact person's name</source>
        <translation>Enter the contact person's name</translation>
    </message>
    <message id="phone_number_optional">
        <source>Phone number (optional)</source>
        <translation>Phone number (optional)</translation>
    </message>
    <message id="enter_contact_number">
        <source>Enter a contact number</source>
        <translation>Enter a contact number</translation>
    </message>
    <message id="select_a_frequent_place">
        <source>Choose from recent places</source>
        <translation>Choose from recent places</translation>
    </message>
    <message id="number_street_ward_district">
        <source>House number, street, ward, district</source>
        <translation>House number, street, ward, district</translation>
    </message>
    <message id="select_vehicle">
        <source>Choose your ride</source>
        <translation>Choose your ride</translation>
    </message>
    <message id="brisko">
        <source>Brisko</source>
        <translation>Brisko</translation>
    </message>
    <message id="book_now">
        <source>Book now</source>
        <translation>Book now</translation>
    </message>
    <message id="special_requests">
        <source>Special requests</source>
        <translation>Special requests</translation>
    </message>
    <message id="apply_special_request_success">
        <source>Special requests applied</source>
        <translation>Special requests applied</translation>
    </message>
    <message id="add_promotion">
        <source>Add promo</source>
        <translation>Add promo</translation>
    </message>
    <message id="special_request_tooltip">
        <source>Need something extra? Add special requests to your ride.</source>
        <translation>Need something extra? Add special requests to your ride.</translation>
    </message>
    <message id="see_all">
        <source>See all</source>
        <translation>See all</translation>
    </message>
    <message id="special_request_desc">
        <source>%1 for only %2</source>
        <translation>%1 for only %2</translation>
    </message>
    <message id="add_now">
        <source>Add now</source>
        <translation>Add now</translation>
    </message>
    <message id="estimage_fee_error">
        <source>Couldn't estimate fare</source>
        <translation>Couldn't estimate fare</translation>
    </message>
    <message id="number_of_seats" numerus="yes">
        <source>%n seats</source>
        <translation>
            <numerusform>%n seat</numerusform>
            <numerusform>%n seats</numerusform>
        </translation>
    </message>
    <message id="eta">
        <source>%1 min away</source>
        <translation>%1 min away</translation>
    </message>
    <message id="other_booking">
        <source>For someone else</source>
        <translation>For someone else</translation>
    </message>
    <message id="for_other_booking_format">
        <source>For %1</source>
        <translation>For %1</translation>
    </message>
    <message id="cancel_for_other_booking_title">
        <source>Stop booking for someone else?</source>
        <translation>Stop booking for someone else?</translation>
    </message>
    <message id="cancel_for_other_booking_content">
        <source>This ride will be booked for you instead of the person you added.</source>
        <translation>This ride will be booked for you instead of the person you added.</translation>
    </message>
    <message id="confirm_cancel">
        <source>Yes, cancel</source>
        <translation>Yes, cancel</translation>
    </message>
    <message id="keep_for_other_booking">
        <source>No, keep it</source>
        <translation>No, keep it</translation>
    </message>
    <message id="invalid_promo_code">
        <source>Invalid promo code</source>
        <translation>Invalid promo code</translation>
    </message>
    <message id="cannot_book_order_this_time">
        <source>Can't book a ride right now</source>
        <translation>Can't book a ride right now</translation>
    </message>
    <message id="please_complete_current_order">
        <source>You have a ride in progress. Please complete it before booking a new one.</source>
        <translation>You have a ride in progress. Please complete it before booking a new one.</translation>
    </message>
    <message id="got_it">
        <source>Got it</source>
        <translation>Got it</translation>
    </message>
    <message id="for_other_booking">
        <source>Book for someone else</source>
        <translation>Book for someone else</translation>
    </message>
    <message id="confirm">
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message id="invalid_phone_number">
        <source>Invalid phone number</source>
        <translation>Invalid phone number</translation>
    </message>
    <message id="customer_mobile">
        <source>Rider's phone number</source>
        <translation>Rider's phone number</translation>
    </message>
    <message id="customer_name">
        <source>Rider's name</source>
        <translation>Rider's name</translation>
    </message>
    <message id="home_tag_line_1">
        <source>Ride anywhere, anytime</source>
        <translation>Ride anywhere, anytime</translation>
    </message>
    <message id="home_tag_line_2">
        <source>Quick to book, a driver ready wherever you are</source>
        <translation>Quick to book, a driver ready wherever you are</translation>
    </message>
    <message id="home_destination_question">
        <source>Where to?</source>
        <translation>Where to?</translation>
    </message>
    <message id="home_saved_place">
        <source>Saved places</source>
        <translation>Saved places</translation>
    </message>
    <message id="ready_to_book">
        <source>Ready to book?</source>
        <translation>Ready to book?</translation>
    </message>
    <message id="considering">
        <source>You were looking at this ride</source>
        <translation>You were looking at this ride</translation>
    </message>
    <message id="home">
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message id="work">
        <source>Work</source>
        <translation>Work</translation>
    </message>
    <message id="new">
        <source>New</source>
        <translation>New</translation>
    </message>
    <message id="agree">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="confirm_driver">
        <source>Confirm driver</source>
        <translation>Confirm driver</translation>
    </message>
    <message id="driver_connected">
        <source>Driver connected</source>
        <translation>Driver connected</translation>
    </message>
    <message id="please_check_and_confirm">
        <source>Please check the driver's details and confirm</source>
        <translation>Please check the driver's details and confirm</translation>
    </message>
    <message id="this_is_my_driver">
        <source>This is my driver</source>
        <translation>This is my driver</translation>
    </message>
    <message id="not_my_driver">
        <source>Not my driver</source>
        <translation>Not my driver</translation>
    </message>
    <message id="enter_code">
        <source>Enter driver code</source>
        <translation>Enter driver code</translation>
    </message>
    <message id="enter_code_title">
        <source>Enter the 4-character code from your driver</source>
        <translation>Enter the 4-character code from your driver</translation>
    </message>
    <message id="got_a_favorite_place">
        <source>Got a favorite place?</source>
        <translation>Got a favorite place?</translation>
    </message>
    <message id="content_favorite_place_empty">
        <source>Save it here to book faster next time.</source>
        <translation>Save it here to book faster next time.</translation>
    </message>
    <message id="add_a_place">
        <source>Add a place</source>
        <translation>Add a place</translation>
    </message>
    <message id="confirm_pick_up_location">
        <source>Choose this pickup point</source>
        <translation>Choose this pickup point</translation>
    </message>
    <message id="confirm_drop_off_location">
        <source>Choose this destination</source>
        <translation>Choose this destination</translation>
    </message>
    <message id="add_stop_note">
        <source>Add a note for the driver</source>
        <translation>Add a note for the driver</translation>
    </message>
    <message id="change">
        <source>Change</source>
        <translation>Change</translation>
    </message>
    <message id="my_promo">
        <source>My promos</source>
        <translation>My promos</translation>
    </message>
    <message id="apply_promo_success">
        <source>Promo applied</source>
        <translation>Promo applied</translation>
    </message>
    <message id="no_promo">
        <source>You don't have any promos yet</source>
        <translation>You don't have any promos yet</translation>
    </message>
    <message id="end_time">
        <source>Valid until %1</source>
        <translation>Valid until %1</translation>
    </message>
    <message id="use_now">
        <source>Use now</source>
        <translation>Use now</translation>
    </message>
    <message id="use_later">
        <source>Save for later</source>
        <translation>Save for later</translation>
    </message>
    <message id="enter_code_here">
        <source>Enter promo code</source>
        <translation>Enter promo code</translation>
    </message>
    <message id="apply">
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message id="apply_request">
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message id="learn_more">
        <source>Learn more</source>
        <translation>Learn more</translation>
    </message>
    <message id="hide">
        <source>Show less</source>
        <translation>Show less</translation>
    </message>
    <message id="see_all_entrances">
        <source>Show %1 more entrances</source>
        <translation>Show %1 more entrances</translation>
    </message>
    <message id="enter_pickup_point">
        <source>Enter pickup point</source>
        <translation>Enter pickup point</translation>
    </message>
    <message id="enter_destination">
        <source>Enter destination</source>
        <translation>Enter destination</translation>
    </message>
    <message id="a11y_contacts">
        <source>Contacts</source>
        <translation>Contacts</translation>
    </message>
    <message id="a11y_back">
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message id="a11y_my_location">
        <source>My location</source>
        <translation>My location</translation>
    </message>
    <message id="a11y_entrance_wheel">
        <source>Entrance</source>
        <translation>Entrance</translation>
    </message>
    <message id="a11y_map">
        <source>Map</source>
        <translation>Map</translation>
    </message>
    <message id="a11y_close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="a11y_add_drop_off">
        <source>Add a stop</source>
        <translation>Add a stop</translation>
    </message>
    <message id="a11y_remove_drop_off">
        <source>Remove this stop</source>
        <translation>Remove this stop</translation>
    </message>
    <message id="a11y_swap_drop_offs">
        <source>Swap the two stops</source>
        <translation>Swap the two stops</translation>
    </message>
    <message id="a11y_clear_text">
        <source>Clear text</source>
        <translation>Clear text</translation>
    </message>
    <message id="a11y_expand_place">
        <source>Show or hide the entrances</source>
        <translation>Show or hide the entrances</translation>
    </message>
    <message id="a11y_searching">
        <source>Locating</source>
        <translation>Locating</translation>
    </message>
</context>
</TS>
