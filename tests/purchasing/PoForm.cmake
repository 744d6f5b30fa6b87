# The order form driven with the keyboard, and its delivery address.
target_sources(purchasing_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PoFormTest.cpp
                                        ${CMAKE_CURRENT_LIST_DIR}/PoShipTest.cpp)
