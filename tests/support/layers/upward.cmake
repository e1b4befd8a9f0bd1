# A higher library on a lower one, whose source includes the higher one's header.
set(AR_TARGETS ar_low ar_high)
set(AR_FOLDER_ar_low "low")
set(AR_DEPS_ar_low )
set(AR_FOLDER_ar_high "high")
set(AR_DEPS_ar_high ar_low)
