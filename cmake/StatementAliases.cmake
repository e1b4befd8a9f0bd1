# The names the statements of a source or a layout give a table, for the house checks that follow a table through
# them (CheckStaysOfAnAccount.cmake, CheckStayKinds.cmake).

set(keywords "^(AS|WHERE|ON|JOIN|LEFT|RIGHT|INNER|OUTER|CROSS|UNION|WITH|GROUP|ORDER|SET|AND|OR|SELECT|FROM|LIMIT|\
VALUES|INTO|USING|HAVING|WHEN|THEN|ELSE|END|IN|NOT|IS|LIKE|BETWEEN|Where|On|Join|Left|Inner|Union|With|Group|Order|Set|And|Or|where|on|join|\
left|inner|union|with|group|order|set|and|or|from|select|as)$")

# The names a text gives the tables `table` (a regular expression) in its statements.
function(aliases_of table text out)
  set(found "")
  string(REGEX MATCHALL "${table}[] \t\r\n\"]+(AS[ \t]+|as[ \t]+)?[A-Za-z_][A-Za-z_0-9]*" declared "${text}")
  foreach(one ${declared})
    string(REGEX REPLACE "^.*[] \t\r\n\"]([A-Za-z_][A-Za-z_0-9]*)$" "\\1" alias "${one}")
    if(NOT alias MATCHES "${keywords}")
      list(APPEND found ${alias})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()
