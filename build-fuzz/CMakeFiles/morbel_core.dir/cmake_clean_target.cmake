file(REMOVE_RECURSE
  "libmorbel_core.a"
)
