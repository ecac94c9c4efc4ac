file(REMOVE_RECURSE
  "libmorbel_common.a"
)
