# A lower library with an openers table of its own, and a higher one that registers its windows but that
# the program neither links nor registers.
set(AR_TARGETS ar_low ar_high app)
set(AR_FOLDER_ar_low "low")
set(AR_DEPS_ar_low )
set(AR_FOLDER_ar_high "high")
set(AR_DEPS_ar_high ar_low)
set(AR_FOLDER_app "app")
set(AR_DEPS_app ar_low)
