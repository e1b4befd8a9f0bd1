# Two libraries that link each other, below a third that links one of them.
set(AR_TARGETS ar_low ar_high ar_app)
set(AR_FOLDER_ar_low "low")
set(AR_DEPS_ar_low ar_high)
set(AR_FOLDER_ar_high "high")
set(AR_DEPS_ar_high ar_low)
set(AR_FOLDER_ar_app "app")
set(AR_DEPS_ar_app ar_high)
